// The one request that waits for an answer: parses the answer into its record type and
// calls the waiting caller back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/native/HvnNativeResult_Base.h"

// Hides the record type, so a request can be held without knowing its T. The expected order is
// Parse, Invoke, Clear.
class IResponseHandle {
  public:
    virtual ~IResponseHandle() = default;
    virtual void Parse(const std::string& jsonToken) = 0;
    virtual void Invoke() = 0;
    virtual void Clear() = 0;
};

template <class T>
class ResponseHandle : public IResponseHandle {
  public:
    explicit ResponseHandle(std::function<void(std::shared_ptr<T>)> callback)
        : OnResponseCallback(std::move(callback)) {}

    void Parse(const std::string& jsonToken) override {
        // Null when the text is not a JSON object. An answer with an error is logged but kept, so
        // the callback can inspect it.
        Result = HvnNativeJson::Parse<T>(jsonToken);
        if (Result && Result->HasError())
            engine::Log::Error("[HalvornResponseHandler.ResponseHandle.Parse] Has Error. code: " +
                               std::to_string(Result->ErrorCode()) + ",  msg: " + Result->ErrorMsg());
    }
    void Invoke() override {
        // Result is passed as it stands, so the callback must cope with null.
        if (OnResponseCallback) OnResponseCallback(Result);
    }
    // Dropping the callback frees what it captured and turns a later Invoke into a no-op.
    void Clear() override {
        Result.reset();
        OnResponseCallback = nullptr;
    }

    std::shared_ptr<T> Result;
    std::function<void(std::shared_ptr<T>)> OnResponseCallback;
};
