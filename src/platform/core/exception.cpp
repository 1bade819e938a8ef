/*
 * Turns failures into text for users and logs, and throws for the header's inline checks. The
 * lookups accept a plain std::exception and find the richer type by dynamic_cast, so a foreign
 * exception still yields a message, an empty detail and the class name "Exception". Messages from
 * Error arrive as GBK, those from what() are read as UTF-8.
 */
#include "platform/core/exception.h"

#include <cerrno>
#include <new>
#include <system_error>

namespace pq {

void Exception::SetMessage(Text message) {
  message_ = std::move(message);
  // Converted now because what() is noexcept and hands out a pointer into utf8_; both members must
  // change together.
  utf8_ = message_.ToUtf8();
}

Text MessageOf(const std::exception& error) {
  if (const auto* ours = dynamic_cast<const Error*>(&error)) {
    return Text::FromGbk(ours->GbkMessage());
  }
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "内存不足"_t;
  return Text::FromUtf8(error.what());
}

Text DetailOf(const std::exception& error) {
  const auto* check = dynamic_cast<const EAssertionFailed*>(&error);
  return check ? check->Where() : Text();
}

Text ClassNameOf(const std::exception& error) {
  const auto* ours = dynamic_cast<const Error*>(&error);
  return Text::FromGbk(ours ? ours->ClassName() : "Exception");
}

Text SystemErrorText(int code) {
  switch (code) {
    case ENOENT:
      return "文件或文件夹不存在"_t;
    case ENOTDIR:
      return "路径中有一项不是文件夹"_t;
    case EISDIR:
      return "这是一个文件夹，不是文件"_t;
    case EEXIST:
      return "已有同名的文件或文件夹"_t;
    case ENOTEMPTY:
      return "文件夹不是空的"_t;
    case ENAMETOOLONG:
      return "文件名太长"_t;
    case ELOOP:
      return "路径中的符号链接太多"_t;
    case EMFILE:
    case ENFILE:
      return "打开的文件太多"_t;
    case EIO:
      return "磁盘读写出错"_t;
    case EINVAL:
      return "参数无效"_t;
    case EACCES:
    case EPERM:
      return "没有权限"_t;
    case ENOSPC:
    case EDQUOT:
      return "磁盘已满"_t;
    case EROFS:
      return "文件系统是只读的"_t;
    case EBUSY:
    case ETXTBSY:
      return "文件正在使用中"_t;
    case ECONNREFUSED:
      return "连接被拒绝"_t;
    case ETIMEDOUT:
      return "连接超时"_t;
    case EHOSTUNREACH:
    case ENETUNREACH:
      return "无法连接到主机"_t;
    default:
      return Text::FromUtf8(std::generic_category().message(code));
  }
}

void FailAssertion(const char* file, int line) {
  const Text path = Text::FromUtf8(file);
  throw EAssertionFailed(
      "程序内部检查未通过，操作没有完成"_t,
      Format("Assertion failure (%s, line %d)"_t, path.Mid(path.FindLastOf("/") + 1), line));
}

void FailListIndex(std::ptrdiff_t index) {
  throw EListError(Format("列表索引 %d 超出范围"_t, index));
}

}  // namespace pq
