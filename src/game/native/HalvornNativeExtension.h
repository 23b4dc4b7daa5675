// HalvornNativeExtension: the one object through which the game asks the phone's system
// for anything (notifications, clipboard, alerts, permissions, key-value stores, network
// status, language, free storage, tracking consent, sign-in).
//
//   HalvornNativeExtension* native = HalvornNativeExtension::Instance();
//   native->Initialize([](bool ok) { ... }, mainActivityClassName, HvnEnums::EPlatformType::Android);
//   // IsInited() turns true when the answer arrives (a later frame with the device plugin).
//   native->AddLocalNotification(nullptr, 1, 3600, "title", "message", 0, 0, "", "#FFFFFF", "#FFFFFF", 0, 0);
//
// Every operation takes the caller's callback first (it may be empty). Operations that wait
// for no answer call back with true once the request was handed over; those that wait call
// back with (success, value): success is error_code 0, and the value is the answer's even
// when it failed. A refused request calls back at once with false and the failure value.
// Calling an operation on a platform it does not serve throws HvnNativeNotSupportException
// at once; nothing is sent and the callback is not called. One request may wait at a time:
// chain operations from their callbacks' completion, not inside them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/common/HvnEnums.h"
#include "game/diagnostics/HvnPluginLogger.h"
#include "game/native/HvnNativeAppleAccountData.h"
#include "game/native/HvnNativeCall.h"
#include "game/native/HvnNativeDeviceData.h"
#include "game/native/HvnNativeEnums.h"
#include "game/native/HvnNativeExtention.h"
#include "game/native/HvnNativeNotSupportException.h"
#include "game/native/HvnNativeResult_Base.h"

class HalvornNativeExtension : public HvnNativeExtention::IHalvornNativeExtension {
  public:
    static constexpr HVNGSP::HVNPluginInfoAttribute kPluginInfo{"HvnCommon", "2019.0.10"};

    using DoneCallback = std::function<void(bool)>;
    using TextCallback = std::function<void(bool, std::string)>;
    using BoolCallback = std::function<void(bool, bool)>;
    using IntCallback = std::function<void(bool, int)>;
    using NamesCallback = std::function<void(bool, std::vector<std::string>)>;
    using GrantCallback = std::function<void(bool, EPermissionGrantType)>;
    using GrantsCallback = std::function<void(bool, std::vector<EPermissionGrantType>)>;
    using AttCallback = std::function<void(bool, EATTrackingManagerAuthorizationStatus)>;

    // The facade of the current World, made on first use.
    static HalvornNativeExtension* Instance();

    // Called with the new network type when the native side reports a change.
    static std::function<void(const std::string&)>& OnChangedNetworkStatus();
    // Called after the native side reports a downloaded in-app update.
    std::function<void()> OnInAppUpdateDownloaded;
    // Declared for in-app updates (availability, flexible allowed, immediate allowed) and
    // (install state); no message raises them.
    std::function<void(int, int, int)> OnInAppUpdateInfo;
    std::function<void(int)> OnInAppUpdateInstallState;

    HalvornNativeExtension() = default;
    ~HalvornNativeExtension() override = default;
    HalvornNativeExtension(const HalvornNativeExtension&) = delete;
    HalvornNativeExtension& operator=(const HalvornNativeExtension&) = delete;

    bool IsInited() const { return _isInited; }
    bool IsPlatformIOS() const { return _platform == HvnEnums::EPlatformType::iOS; }
    bool IsPlatformAndroid() const { return _platform == HvnEnums::EPlatformType::Android; }
    const HvnNativeResult_Base& LastError() const;

    // Answered at once from the back-end, without a request.
    std::string GetNetworkStatus() override;
    virtual std::shared_ptr<const HvnNativeExtention::IDeviceData> DeviceData() const { return _deviceData; }
    virtual std::shared_ptr<const HvnNativeExtention::IAppleAccountData> AppleAccountData() const {
        return _appleAccountData;
    }

    virtual void Initialize(DoneCallback onResponseCallback, const std::string& mainActivityClassName,
                            HvnEnums::EPlatformType platform);

    // ---- operations that wait for no answer ----
    void AddLocalNotification(DoneCallback onResponseCallback, int inId, int inTimeSec,
                              const std::string& inTitle, const std::string& inMessage, int inCounter,
                              int inType, const std::string& inBgImageName, const std::string& inTitleColor,
                              const std::string& inMsgColor, int titleSize, int msgSize);
    void CancelLocalNotification(DoneCallback onResponseCallback, int inId, int inType);
    virtual void CancelLocalNotificationAll(DoneCallback onResponseCallback);
    void SetTextToSystemClipboard(DoneCallback onResponseCallback, const std::string& inText);
    void ClearSchemeData(DoneCallback onResponseCallback);
    void OpenAppDetail(DoneCallback onResponseCallback);
    void RegistAPNSNotification(DoneCallback onResponseCallback);                      // iOS
    void ClearInstallReferrer(DoneCallback onResponseCallback);                        // Android
    void SetKeychainValue(DoneCallback onResponseCallback, const std::string& value);  // iOS
    virtual void SetSharedValue(DoneCallback onResponseCallback, const std::string& key,
                                const std::string& value);             // iOS
    void StartDeviceLoading(DoneCallback onResponseCallback);          // iOS
    void StopDeviceLoading(DoneCallback onResponseCallback);           // iOS
    virtual void LogoutAppleAccount(DoneCallback onResponseCallback);  // iOS

    // ---- operations that wait for an answer ----
    void GetPushId(TextCallback onResponseCallback);  // iOS
    void GetSchemeData(TextCallback onResponseCallback);
    // EngineEditor and iOS: answered at once from the engine's reachability; Android: asks.
    virtual void GetNetworkStatus(TextCallback onResponseCallback);
    void GetSignature(TextCallback onResponseCallback);  // Android
    void IsInstalled(BoolCallback onResponseCallback, const std::string& packageName);
    void GetPermissionGrantType(GrantCallback onResponseCallback,
                                const std::string& permissionName);     // Android
    void GetAllUngrantedPermissions(NamesCallback onResponseCallback);  // Android
    void RequestPermission(GrantsCallback onResponseCallback,
                           const std::vector<std::string>& permissionNames);  // Android
    void GetKeychainValue(TextCallback onResponseCallback);                   // iOS
    // bundleId empty: the application identifier.
    virtual void GetSharedValue(TextCallback onResponseCallback, const std::string& key,
                                const std::string& bundleId);  // iOS
    void GetLanguage(TextCallback onResponseCallback);
    void GetFreeSpaceMb(IntCallback onResponseCallback);
    void GetAttStatus(AttCallback onResponseCallback);  // iOS
    void RequestAtt(AttCallback onResponseCallback);    // iOS
    // Android. The callback gets (success, whether the confirming button was pressed).
    void ShowAlert(BoolCallback onResponseCallback, const std::string& inTitle, const std::string& inMessage,
                   const std::string& inOkayLabel, const std::string& inCancelLabel);
    virtual void InitAppleAccount(DoneCallback onResponseCallback);  // iOS
    virtual void LoginAppleAccount(DoneCallback onResponseCallback,
                                   const std::string& profileScope);  // iOS 13+

  private:
    static void Verbose(const std::string& func, const std::string& msg);
    void RequirePlatform(HvnEnums::EPlatformType platform, const std::string& message) const;
    void Send(const std::string& func, const HVN_Common::IHvnNativeCall& call, DoneCallback cb,
              bool multiple);
    void OnNetworkStatusMessage(const std::string& jsonToken);
    void OnInAppUpdateDownloadedMessage(const std::string& jsonToken);

    HvnEnums::EPlatformType _platform = HvnEnums::EPlatformType::Unknown;
    std::shared_ptr<HvnNativeDeviceData> _deviceData;
    std::shared_ptr<HvnNativeAppleAccountData> _appleAccountData;
    bool _isInited = false;
};
