// The stored form of styles and pages; docs/qvk-format.md describes it. Most code wants the Load
// and Save operations of TpqModel instead.
#pragma once

#include "model/model.h"

namespace pq::pqSerializer {

// Writes the newest version. Refuses a model that could not be read back.
Bytes Save(const pqModel::TpqModel& model);

// Reads any version into `model` and lays it out. A failure leaves the model as it was.
void Load(pqModel::TpqModel& model, ByteView stream, pqModel::Compat compat,
          pqModel::PaperUse paper);

}  // namespace pq::pqSerializer
