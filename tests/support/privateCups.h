// A CUPS server of the test's own, whose printers keep what they are sent.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/files/path.h"

namespace pq::test {

// While it lives, this process and its children print through it, and the folder printer is off.
class PrivateCups {
 public:
  struct Job {
    std::string title;
    int copies = 0;
    std::vector<std::string> options;  // As the driver gets them: "PageSize=A4".
    Path pdf;
    std::string queue;
  };

  // Without queues.
  PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;
  ~PrivateCups();

  // A black-and-white, two-sided printer of 300 dpi: A4 (its default), A5, Letter and custom sizes;
  // the bins Upper and Manual; a border of 6.35 mm at the left, 12.7 mm at the bottom and 4.23 mm
  // elsewhere. The first queue becomes the default.
  void AddQueue(const std::string& name);
  // Runs a tool such as "cupsdisable Office" through the shell; throws when it fails.
  void Run(const std::string& command) const;
  void Stop();

  // Waits until the server has no unfinished job, then gives all that were printed, in order.
  std::vector<Job> PrintedJobs() const;

 private:
  const Path root_;
  pid_t server_ = -1;
  bool hasDefault_ = false;
};

}  // namespace pq::test
