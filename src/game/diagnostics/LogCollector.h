// Minimal body: the diagnostics work completes this class.
#pragma once

namespace HvnLogCollector {

class LogCollector {
public:
    static bool EnableRemoteReport() { return enableRemoteReport_; }
    static void SetEnableRemoteReport(bool value) { enableRemoteReport_ = value; }

private:
    static inline bool enableRemoteReport_ = false;
};

}  // namespace HvnLogCollector
