#pragma once

#include <string>
#include <utility>

namespace tv {

// The result of a fallible file step: ok, or what went wrong and a message for the user.
class Status {
  public:
    enum class Code { kOk, kNotFound, kInvalidName, kIoError, kCorrupt };

    Status() = default;
    static Status ok() { return Status(); }
    static Status notFound(std::string message) { return {Code::kNotFound, std::move(message)}; }
    static Status invalidName(std::string message) {
        return {Code::kInvalidName, std::move(message)};
    }
    static Status ioError(std::string message) { return {Code::kIoError, std::move(message)}; }
    static Status corrupt(std::string message) { return {Code::kCorrupt, std::move(message)}; }

    bool isOk() const { return code_ == Code::kOk; }
    Code code() const { return code_; }
    const std::string& message() const { return message_; }

  private:
    Status(Code code, std::string message) : code_(code), message_(std::move(message)) {}

    Code code_ = Code::kOk;
    std::string message_;
};

}  // namespace tv
