// The exception that leaves the libraries.
//
// A function or method that does not say it catches its failures reports them by throwing an
// object derived from pq::Error. Catch it by reference; its texts live as long as it does.
#pragma once

#include <exception>

namespace pq {

class __attribute__((visibility("default"))) Error : public std::exception {
 public:
  // The message for the user, in GBK. what() gives the same message in UTF-8.
  virtual const char* GbkMessage() const noexcept = 0;

  // The kind of failure: "Exception", "ETemplateNameError", "EPrepareError", "EExpression", ...
  virtual const char* ClassName() const noexcept = 0;
};

}  // namespace pq
