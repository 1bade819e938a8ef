// Requests to the CUPS server, and the reading of its answers.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/library/library.h"

// libcups and the libraries behind it, which take milliseconds to start, are loaded when the print
// service is first needed: a print to the folder printer never needs it.
#define PQ_CUPS(function) PQ_SYSTEM_FUNCTION("libcups.so.2", function)

namespace pq::spooler::cups {

struct MessageDeleter {
  void operator()(ipp_t* message) const { PQ_CUPS(ippDelete)(message); }
};
using Message = std::unique_ptr<ipp_t, MessageDeleter>;

// How long the server may stay silent.
inline constexpr std::chrono::seconds kQueryPatience{3};
inline constexpr std::chrono::seconds kJobPatience{30};

// Connects, runs `action` and passes its failure on; throws EUnreachable without a server, or
// without libcups.
//
// The action runs on a thread of its own, because libcups keeps its settings per thread and those
// of the host's threads are not ours to change: we must keep it from asking for a password on the
// terminal, and a broken connection from raising SIGPIPE.
void WithServer(std::chrono::seconds patience, const std::function<void(http_t*)>& action);

// About the server itself when `queue` is empty.
Message NewRequest(ipp_op_t operation, const std::string& queue);
void AskFor(ipp_t* request, const std::vector<std::string>& attributes);
// With the content of the open file `document`, if any. Throws ESpoolerError unless it succeeds.
Message Send(http_t* server, Message request, const std::string& queue, int document = -1);

Message QueueAttributes(http_t* server, const std::string& queue,
                        const std::vector<std::string>& attributes);

// For a missing attribute, or one of another type, these give 0 or nothing.
int IntegerOf(ipp_t* message, const char* name);
bool BooleanOf(ipp_t* message, const char* name);
// Enumerations and resolutions come as a job would ask for them: "4", "300x300dpi".
std::vector<std::string> StringsOf(ipp_t* message, const char* name);
std::string StringOf(ipp_t* message, const char* name);
std::vector<ipp_t*> CollectionsOf(ipp_t* message, const char* name);
ipp_t* CollectionOf(ipp_t* message, const char* name);

}  // namespace pq::spooler::cups
