#pragma once

#include "platform/text/text.h"

namespace pq::pqEngine {

// Gathers the logs and a screenshot in the data folder, and opens that folder.
void CollectErrorReport(const Text& templateName);

// Tells the user which of its files to send.
void ShowErrorReportAdvice();

}  // namespace pq::pqEngine
