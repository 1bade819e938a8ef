/*
 * Carries a bill between the data files, the packets that pqDataFiles remembers for this process,
 * and an engine. GiveHeader and GiveRows let the engine read its file, compare what it then holds
 * with the remembered packet, and replace it where the two differ. TakeOverSavedRows and
 * TakeOverSavedBill go the other way and remember what the engine holds. Tables without fields
 * stand for data that is absent.
 */
#include "activex/billFiles.h"

#include "base/dataFiles.h"
#include "platform/table/packet.h"
#include "platform/variant/interfaces.h"

namespace pq::billFiles {
namespace {

using pqDataFiles::SavedPackets;

table::Table TableOf(const std::optional<Bytes>& packet) {
  return packet ? table::FromOwnPacket(*packet) : table::Table();
}

table::Table OrNone(std::optional<table::Table> table) {
  return table ? std::move(*table) : table::Table();
}

using Getter = void (IpqReport::*)(pqVariant&);
using Setter = void (IpqReport::*)(pqVariant);

Variant Read(IpqReport& report, Getter get) {
  pqVariant lent{};
  (report.*get)(lent);
  // The engine's getter only lends its data, so a copy is taken before a later call, such as the
  // setter in GiveOwn, can change it.
  return Variant::CopyOf(lent);
}

// The engine gives no packet for a table without fields.
bool Holds(const Variant& packet, const Bytes& own) {
  if (const auto* blob = packet.As<Variant::Blob>()) return blob->bytes == own;
  // An empty answer therefore matches an own packet without fields, and GiveOwn does not set such
  // a packet again.
  return packet.IsEmptyOrNull() && table::FromOwnPacket(own).FieldCount() == 0;
}

// The packet that `report` holds after it has read the file.
Variant GiveOwn(IpqReport& report, Getter get, Setter set, const std::optional<Bytes>& own) {
  Variant held = Read(report, get);
  // Set only when it differs: new master data would restart the print counters.
  if (!own || Holds(held, *own)) return held;
  (report.*set)(LentVariant(Variant::Blob{*own}).View());
  // Gives the packet just set, since `held` still has the engine's earlier data.
  return Variant::Blob{*own};
}

std::optional<Bytes> PacketOf(const Variant& data) {
  if (const auto* blob = data.As<Variant::Blob>()) return blob->bytes;
  // Data that is no blob becomes the packet of an empty table, not the nullopt with which
  // TakeOverSavedRows leaves the header out.
  return table::ToPacket(table::Table());
}

std::optional<Bytes> OwnOf(std::optional<Bytes> SavedPackets::*file, Source source) {
  // Without an own packet GiveOwn sets nothing, so the engine keeps what it read from its folder.
  if (source == Source::kEngineFolder) return std::nullopt;
  return pqDataFiles::OwnPackets().*file;
}

}  // namespace

Bill OwnBill() {
  const pqDataFiles::SavedPackets own = pqDataFiles::OwnPackets();
  return {TableOf(own.master), TableOf(own.detail)};
}

Bill SavedBill() {
  pqDataFiles::SavedDocument saved = pqDataFiles::ReadSavedDocument();
  return {OrNone(std::move(saved.master)), OrNone(std::move(saved.detail))};
}

void Save(const Bill& bill) { pqDataFiles::WriteDataFiles(bill.header, bill.rows); }

void TakeOverSavedRows(IpqReport& report) {
  pqDataFiles::RememberSaved(std::nullopt, PacketOf(Read(report, &IpqReport::GetDetailData)));
}

void TakeOverSavedBill(IpqReport& report) {
  pqDataFiles::RememberSaved(PacketOf(Read(report, &IpqReport::GetMasterData)),
                             PacketOf(Read(report, &IpqReport::GetDetailData)));
}

table::Table GiveHeader(IpqReport& report, Source source) {
  // Must come first: GiveOwn compares the process's packet with what the engine holds after this
  // read.
  report.LoadMasterFile();
  const Variant packet = GiveOwn(report, &IpqReport::GetMasterData, &IpqReport::SetMasterData,
                                 OwnOf(&SavedPackets::master, source));
  // An engine without data gives a table without fields, in which StyleNumber finds nothing.
  return packet.IsEmptyOrNull() ? table::Table() : table::FromVariant(packet);
}

void GiveRows(IpqReport& report, Source source) {
  report.LoadDetailFile();
  GiveOwn(report, &IpqReport::GetDetailData, &IpqReport::SetDetailData,
          OwnOf(&SavedPackets::detail, source));
}

}  // namespace pq::billFiles
