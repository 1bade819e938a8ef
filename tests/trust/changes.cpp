/*
 * Arranges the changes that the tests make on sound and failing disks. Each arranging function
 * puts a former state in place and returns a Change: `make` does the one operation under test, and
 * `look` reads back what is stored as text that can be compared. What is done while arranging is
 * not exposed to the fault, so preparation belongs there and not in `make`. A test may call `make`
 * again after a failure, and it must then reach the same final state. StartAfresh comes before an
 * arrangement, since the functions count on the installation's first state.
 */
#include "trust/changes.h"

#include "base/dataFiles.h"
#include "base/pqUtils.h"
#include "facade/pqFacade.h"
#include "foundation/vlIni.h"
#include "output/export/dataWriters.h"
#include "output/pageExport.h"
#include "platform/files/files.h"
#include "platform/table/packet.h"
#include "store/exchange/styleExchange.h"
#include "support/reportHost.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"
#include "support/styles.h"
#include "support/tables.h"
#include "support/templateServer.h"

namespace pq::test {
namespace {

using pqFacade::TpqFacade;
using pqStore::TpqDAOStore;
using pqUtils::DataDir;

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  // The last text gets its semicolon too: "a" and "b" give "a;b;".
  for (const std::string& text : texts) joined += text + ";";
  return joined;
}

// A missing file reads "none", which tells it from an empty one.
std::string ContentOf(const Path& file) { return files::IsFile(file) ? files::Read(file) : "none"; }

// Styles.

Bytes StyleTitled(const std::string& title) { return MakeStyle({{title}})->SaveToStream(); }

// Through a connection of its own, as another process would see them.
std::string StoredStyles() {
  TpqDAOStore store;
  store.TrackSelectedStyle = false;
  std::vector<std::string> facts;
  for (const Text& name : store.GetTemplateList()) {
    facts.push_back(Format("%s uses %d"_t, name, store.GetStyleIndex(name)).ToUtf8());
    for (int index = 0; index < store.GetStyleCount(name); ++index) {
      pqModel::TpqTemplate style;
      style.LoadFromStream(store.LoadStyle(name, index).value(), pqModel::PaperUse::kKeepPaper);
      // Title and POS layout side by side, as in "former/former layout", so that a layout that
      // ends up with the wrong style shows.
      facts.push_back(TextsOf(style).at(0).at(0) + "/" + store.LoadPosData(name, index));
    }
  }
  return Joined(facts);
}

std::shared_ptr<TpqDAOStore> StoreWithTwoStyles() {
  const auto store = std::make_shared<TpqDAOStore>();
  store->SaveStyle("A"_t, 0, {}, StyleTitled("basic"));
  store->SaveStyle("A"_t, 1, {}, StyleTitled("former"));
  // Only the second style gets a layout here. SavePosLayout overwrites it, and the changes to
  // other styles must leave it alone.
  store->SavePosData("A"_t, 1, "former layout");
  return store;
}

Change ChangeStore(void (*change)(TpqDAOStore&)) {
  // The capture fills the store while the change is being arranged, so `make` does no more than
  // `change`. That is a plain function pointer, so the lambdas passed in cannot capture anything.
  return {[store = StoreWithTwoStyles(), change] { change(*store); },
          [] { return Stored{StoredStyles()}; }};
}

Change ReplaceStyle() {
  return ChangeStore([](auto& store) { store.SaveStyle("A"_t, 0, {}, StyleTitled("new")); });
}

Change AddTemplate() {
  return ChangeStore([](auto& store) { store.SaveStyle("B"_t, 0, {}, StyleTitled("new")); });
}

Change SavePosLayout() {
  return ChangeStore([](auto& store) { store.SavePosData("A"_t, 1, "new layout"); });
}

Change SaveStyleFile() {
  // The file exists beforehand, so that a save that fails can be seen to keep the former content.
  const Path file = DataDir() / "A.QVK";
  MakeStyle({{"former"}})->SaveToFile(file);
  return {[file] { MakeStyle({{"new"}})->SaveToFile(file); },
          [file] { return Stored{ContentOf(file)}; }};
}

Change UpdateStyleFromFile() {
  // The returned store is dropped at once; what counts is what it saved.
  StoreWithTwoStyles();
  const Path folder = pqUtils::UpdateQvkDir();
  files::MakeFolder(folder);
  MakeStyle({{"new"}})->SaveToFile(folder / "A.QVK");
  // The update tells the user alone, in a box.
  return {[engine = std::make_shared<pqEngine::TpqEngine>()] {
            // Collects the messages of this run alone. The first one becomes an exception, because
            // `make` has to throw what the user is told.
            const ScriptedDesktop user;
            engine->UpdateTemplates();
            if (!user.Messages().empty()) throw std::runtime_error(user.Messages().front());
          },
          [folder] {
            // Two entries: the styles change first, then the file's place. The file is read in
            // both folders and the absent one gives "none", so a file that is lost or lies in both
            // shows.
            return Stored{StoredStyles(),
                          ContentOf(folder / "A.QVK") + ContentOf(folder / "更新成功/A.QVK")};
          }};
}

std::string ListedVersion() {
  pqXMLTemplate::TpqXMLTemplate list;
  list.FileName = "ZOVOLocal.xml";
  list.Load();
  // The result of FindStyle is used unchecked: the list must already hold style 1 of "A", which
  // the first transfer in DownloadStyle provides.
  return std::to_string(list.FindStyle("A"_t, 1)->CommittedVersion());
}

// With its POS layout, and into the version list.
Change DownloadStyle() {
  // One server for all arrangements in the process. What an earlier one put there stays, so
  // version 1 is put anew below.
  static TemplateServer server;
  const auto store = StoreWithTwoStyles();
  const auto exchange = std::make_shared<exchange::StyleExchange>(*store);
  // Holds the store as well, since the exchange was made from a reference to it.
  const auto transfer = [store, exchange](exchange::Direction direction) {
    exchange::TpqItemData& item = exchange->Items.at(0);
    // Set before each transfer, so that a repeated `make` asks for the download again.
    item.comparison.DownloadState = exchange::TransferState::kAtOnce;
    exchange->TransferTicked(direction, {&item}, [](const auto&) {});
  };
  exchange->Server = {"127.0.0.1"_t, server.Port()};
  server.Put("A"_t, 1, {.reportData = StyleTitled("former"), .version = 1});
  exchange->AnalyseStyle("A"_t, 1, {});
  // This first download puts version 1 into the store and the list. Version 2 reaches the server
  // only afterwards and is what `make` fetches.
  transfer(exchange::Direction::kDownload);
  server.Put("A"_t, 1, {.reportData = StyleTitled("new"), .posData = "new layout", .version = 2});
  return {[transfer] { transfer(exchange::Direction::kDownload); },
          [] {
            // The order matters: after a failure, new styles with the former version number are
            // accepted, but not the new number with former styles.
            return Stored{StoredStyles(), ListedVersion()};
          }};
}

// Settings.

Change SaveConfig() {
  return {[] { pqUtils::SetConfig("CSVExport"_t, "YES"_t); },
          [] { return Stored{ContentOf(pqUtils::ConfigFileName())}; }};
}

Change SaveUserSetting() {
  const auto write = [](const Text& name) { vlIni::Ini().WriteInteger("Report"_t, name, 1); };
  // Gives the file a former entry, whose loss would show in `look`.
  write("Former"_t);
  return {[write] { write("New"_t); },
          [] { return Stored{ContentOf(Sandbox() / "user-config/pq/registry.ini")}; }};
}

// Bills.

// With a bill of three pages, of which all but the first are spilled to the disk.
Ref<TpqFacade> ReportWithBill() {
  vlIni::Ini().WriteInteger(vlIni::ReportSection(), "CachePageCount"_t, 1);
  const Ref<TpqFacade> report = MakeRef<TpqFacade>();
  StoreBillStyle(*report);
  LoadBill(*report, "A1", 5);
  return report;
}

Ref<TpqFacade> ReportWithPages() {
  const Ref<TpqFacade> report = ReportWithBill();
  report->Engine().SetTemplateName("销售单"_t);
  report->Engine().Prepare();
  return report;
}

void RequireSuccess(IpqReport& report) {
  // The facade reports a failure as a negative result; the tests need an exception.
  if (report.GetResult() < 0) throw std::runtime_error(LastError(report));
}

std::string SavedBill() {
  const auto textOf = [](const std::optional<table::Table>& table) {
    return table ? Joined(RowTexts(*table)) : "none;";
  };
  // Joined into one entry, because the two files must change together. As two entries, a new
  // master file beside a former detail file would pass as an unfinished change.
  return textOf(pqDataFiles::ReadMasterFile()) + textOf(pqDataFiles::ReadDetailFile());
}

Change SaveFirstDataFiles() {
  // Only the facade is made beforehand. Run alone after StartAfresh, this is the first save of a
  // bill.
  return {[report = MakeRef<TpqFacade>()] {
            report->LoadData(WideText(BillJson("B2", 2)), 0, true);
            RequireSuccess(*report);
          },
          [] { return Stored{SavedBill()}; }};
}

Change PrintBill() {
  return {[report = ReportWithBill()] {
            report->PrintWithoutDialog();
            RequireSuccess(*report);
          },
          [] {
            std::string jobs;
            // The mark keeps jobs apart: two jobs of one page give "a;endb;end", one job of two
            // pages "a;b;end".
            for (const auto& pages : PrintedTexts()) jobs += Joined(pages) + "end";
            return Stored{jobs};
          }};
}

Change CorrectSpilledPage() {
  const Ref<TpqFacade> report = ReportWithPages();
  return {[report] {
            pqModel::TpqContent& content = report->Engine().Content();
            // Fetches the page again on each call, so that a repeated `make` corrects the stored
            // page and not whatever the content holds at the time.
            content.RestorePage(2);
            content.GetCellAt(0, 0).SetText("corrected"_t);
            content.StorePage(2, pqModel::StoreAs::kReplacement);
          },
          [report] { return Stored{Joined(PageTexts(report->Engine().Content(), 2).at(0))}; }};
}

// Exports.

Change Export(const Path& name, std::function<void(pqEngine::TpqEngine&, const Path&)> write) {
  const Path file = DataDir() / name;
  // A former export lies there, so that a failed one can be seen to leave it whole.
  files::ReplaceAtomically(file, "former export");
  const Ref<TpqFacade> report = ReportWithPages();
  return {[report, write, file] { write(report->Engine(), file); },
          [file] { return Stored{ContentOf(file)}; }};
}

// The type is taken from WriteXLS, so the other writers passed here must have its exact signature.
Change ExportData(const Path& name, decltype(pqOutput::WriteXLS)* write) {
  return Export(name, [write](pqEngine::TpqEngine& engine, const Path& file) {
    pqProgressor::TpqProgressor progress;
    write(progress, {"销售单"_t, engine.MasterSet(), engine.DetailSet()}, file);
  });
}

Change ExportPages(const Path& name) {
  return Export(name, [](pqEngine::TpqEngine& engine, const Path& file) {
    const int pageCount = engine.TotalPages();
    pqOutput::ExportPages(engine.Content(), pageCount, {.file = file, .lastPage = pageCount});
  });
}

}  // namespace

Change SaveDataFiles() {
  // Saves bill A1 while arranging, so that the change has to replace files that exist with those
  // of B2.
  MakeRef<TpqFacade>()->LoadData(WideText(BillJson("A1", 1)), 0, true);
  return SaveFirstDataFiles();
}

Path TemporaryFolder() { return Sandbox() / "temporary"; }

void StartAfresh() {
  for (const Path& folder : {Sandbox() / "user-config", TemporaryFolder(), PrintFolder()}) {
    // Emptied by removing and making them anew; a folder that is not there yet is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
  }
  for (const char* name : {"data", "CONFIG.CFG"}) {
    // Removed first, because copy refuses to overwrite an existing file. Without options it copies
    // the files directly in a folder but not its subfolders.
    std::filesystem::remove_all(Installation() / name);
    std::filesystem::copy(BuildFolder() / "dist" / name, Installation() / name);
  }
}

std::vector<NamedChange> AllChanges() {
  // The names become test names, so they must be unique and made of letters, digits and
  // underscores. The tests that kill processes look some of them up, and throw for a name that is
  // not here.
  return {
      {"ReplaceStyle", ReplaceStyle},
      {"AddTemplate", AddTemplate},
      {"SavePosLayout", SavePosLayout},
      {"SaveStyleFile", SaveStyleFile},
      {"UpdateStyleFromFile", UpdateStyleFromFile},
      {"DownloadStyle", DownloadStyle},
      {"SaveConfig", SaveConfig},
      {"SaveUserSetting", SaveUserSetting},
      {"SaveFirstDataFiles", SaveFirstDataFiles},
      {"SaveDataFiles", SaveDataFiles},
      {"PrintBill", PrintBill},
      {"CorrectSpilledPage", CorrectSpilledPage},
      {"ExportDataAsXls", [] { return ExportData("a.xls", pqOutput::WriteXLS); }},
      {"ExportDataSlowly", [] { return ExportData("a.xls", pqOutput::WriteExcelOLE); }},
      {"ExportDataAsCsv", [] { return ExportData("a.csv", pqOutput::WriteCSV); }},
      {"ExportPagesAsXls", [] { return ExportPages("a.xls"); }},
      {"ExportPagesAsHtml", [] { return ExportPages("a.htm"); }},
  };
}

}  // namespace pq::test
