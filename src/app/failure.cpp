/*
 * Turns a failed operation's exception into a user message. failureMessage rethrows the stored
 * exception and picks its text by type. reportFailure then shows that text on the user-interface
 * thread and swallows anything that fails on the way.
 */
#include "app/failure.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "app/result_limit.h"
#include "app/text_scope.h"

namespace nalvic {

std::u8string failureMessage(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const ResultTooLarge&) {
        // The shift gives whole megabytes, rounded down: a limit of 256 << 20 bytes reads as 256.
        return std::u8string(u8"结果将超过 ") + toUiText(std::to_string(maxResultBytes >> 20)) +
               u8" MB，操作未执行。请减少原文本、词个数或词位数后再试。";
    } catch (const TooManyDistinctCharacters& e) {
        return std::u8string(u8"文本中 GBK 编码以外的不同字符超过 ") +
               toUiText(std::to_string(e.limit())) + u8" 个，操作未执行。";
    } catch (const std::bad_alloc&) {
        return u8"内存不足，操作未能完成。";
    } catch (const std::length_error&) {
        return u8"文本过长，操作未能完成。";
    } catch (...) {
        return u8"操作未能完成。";
    }
}

void reportFailure(ControlAccess& controls, std::exception_ptr failure) noexcept {
    try {
        const std::u8string message = failureMessage(std::move(failure));
        controls.runOnUiThread([&] { controls.showMessage(message, u8"提示信息"); });
    } catch (...) {
        // Nothing more can be said: the operation has ended either way.
    }
}

}  // namespace nalvic
