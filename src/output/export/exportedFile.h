// What the data export and the page export do alike with their files.
#pragma once

#include "base/pqProgressor.h"

namespace pq::pqOutput {

// What the file of a report is called at first: the template's name, or a general one without it.
Text ExportName(const Text& templateName);

// Replaces the file in one step, but not one that its owner has made read-only: a rename would
// take its place unasked. Throws an Exception that tells the user why, in Chinese.
void SaveExportedFile(const Path& file, ByteView content);

// Shows the warning, if there is one, and opens the file for the user. The export is done by then,
// so a failure is only told.
void OpenExportedFile(pqProgressor::TpqProgressor& progress, const Path& file,
                      const Text& warning = {});

}  // namespace pq::pqOutput
