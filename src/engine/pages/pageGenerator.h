#pragma once

#include "base/pqProgressor.h"
#include "engine/data/reportData.h"
#include "model/content.h"
#include "model/template.h"

namespace pq::pqEngine {

// Stores in `content`, which is empty, all pages of `data` that have been opened for `style`: at
// least one, and as many as its TotalPages says, less those that `sink` took. `progress` may be
// null, and so may `sink`.
void GeneratePages(pqModel::TpqTemplate& style, ReportData& data, pqModel::TpqContent& content,
                   pqProgressor::TpqProgressor* progress, const pqModel::PageSink& sink = {});

}  // namespace pq::pqEngine
