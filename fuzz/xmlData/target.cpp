// A server's XML document of detail rows.
#include "data/pqClientDB.h"
#include "data/pqDataReader.h"
#include "harness/tableUse.h"

bool pq::fuzz::Run(ByteView input) {
  pqClientDB::TpqClientDataSet detail;
  const bool isRead = Succeeds([&] { pqDataReader::TpqXmlDataReader::ParseXML(detail, input); });
  // The data set is new here, so after a failure it must still be closed. Its table is used either
  // way.
  Require(isRead || !detail.IsOpen(), "a failed load changes nothing");
  UseTable(detail.Data());
  return isRead;
}
