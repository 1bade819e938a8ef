/*
 * Keeps the printers with their papers and bins, and asks the spooler as late as it can. The
 * constructor needs only the settled default; the full listing waits until something beyond the
 * leading entries is wanted, unless there is no such default. Each printer's capabilities are
 * loaded when Items first hands it out. Indices run through leading_ and then others_, and names_
 * keeps the same order. IsOutOfDate compares what was stored with fresh answers.
 */
#include "printing/printerList.h"

#include <cstdlib>

namespace pq::pqPrinters {
namespace {

template <class Item>
std::optional<int> IndexWhere(const std::vector<Item>& items, auto&& matches) {
  const auto found = std::ranges::find_if(items, matches);
  if (found == items.end()) return std::nullopt;
  return static_cast<int>(found - items.begin());
}

// What the printer leaves out comes from the standard paper of that id.
TPaperInfo Completed(const spooler::Paper& reported) {
  TPaperInfo paper{reported.id, reported.name, reported.size.width, reported.size.height};
  const auto standard = std::ranges::find(StandardPapers(), paper.Id, &TPaperInfo::Id);
  if (standard != StandardPapers().end()) {
    if (paper.Name.IsEmpty()) paper.Name = standard->Name;
    // Name and size are filled in independently, so a printer's own name survives when only the
    // size is absent.
    if (reported.size == Size{}) {
      paper.Width = standard->Width;
      paper.Height = standard->Height;
    }
  }
  if (paper.Name.IsEmpty()) {
    // Whole millimetres, with the tenths cut off: 2159 x 2794 is named "215 x 279 mm".
    paper.Name = Format("%d x %d mm"_t, paper.Width / 10, paper.Height / 10);
  }
  return paper;
}

// Removes the user-defined paper from the list and returns it under the common name. The id
// decides first; only without it does a name containing CUSTOM or USER in any case count. The
// printer's own id is kept, so it may differ from kUserPaperId.
TPaperInfo TakeUserPaper(std::vector<TPaperInfo>& papers) {
  auto found = std::ranges::find(papers, kUserPaperId, &TPaperInfo::Id);
  if (found == papers.end()) {
    found = std::ranges::find_if(papers, [](const TPaperInfo& paper) {
      const Text name = paper.Name.Upper();
      return name.Contains("CUSTOM"_t) || name.Contains("USER"_t);
    });
  }
  if (found == papers.end()) return {kUserPaperId, UserPaperName()};
  // Copied before the erase, which invalidates the iterator.
  const TPaperInfo user{found->Id, UserPaperName(), found->Width, found->Height};
  papers.erase(found);
  return user;
}

std::vector<TPaperInfo> Normalised(std::vector<TPaperInfo> papers) {
  // Must come before the filter, which would drop a user paper without a size. The result is the
  // printer's sized papers, then the Chinese ones, then the user paper; IndexOfPaper, LastPaperID
  // and FirstCustomIndex rely on that order.
  const TPaperInfo user = TakeUserPaper(papers);
  std::erase_if(papers,
                [](const TPaperInfo& paper) { return paper.Width < 1 || paper.Height < 1; });
  papers.insert(papers.end(), ChinesePapers().begin(), ChinesePapers().end());
  papers.push_back(user);
  return papers;
}

// Despite a limit of 2, the values may differ by 1 at most: 2100 matches 2101 but not 2102. The
// wider type keeps the subtraction from overflowing.
bool WithinOneTenth(int a, int b) { return std::abs(int64_t{a} - b) < 2; }

}  // namespace

Text TpqPrinterInfo::Device() const {
  return IsVirtual() ? "虚拟打印机"_t : Text::FromUtf8(spoolerName_);
}

void TpqPrinterInfo::LoadCapabilities() {
  // Held during the spooler's answer, so a second thread waits and then finds the work done.
  const std::lock_guard lock(mutex_);
  if (loaded_) return;
  std::vector<TPaperInfo> papers;
  if (IsVirtual()) {
    papers = StandardPapers();
  } else {
    try {
      capabilities_ = spooler::Current().CapabilitiesOf(spoolerName_);
      for (const spooler::Paper& paper : capabilities_->papers) papers.push_back(Completed(paper));
      bins_ = capabilities_->bins;
    } catch (const spooler::ESpoolerError& error) {
      // Kept for Capabilities to throw later. The entry remains usable, with the Chinese papers,
      // the user paper and a default bin.
      failure_ = error.Message();
    }
  }
  papers_ = Normalised(std::move(papers));
  if (std::ranges::count(bins_, "缺省"_t, &spooler::Bin::name) == 0) {
    bins_.insert(bins_.begin(), {kDefaultBinId, "缺省"_t});
  }
  // Set after a failure too, so this object never asks twice. A new try takes a new list.
  loaded_ = true;
}

const spooler::Capabilities* TpqPrinterInfo::Capabilities() const {
  if (IsVirtual()) return nullptr;
  const std::lock_guard lock(mutex_);
  // Relies on LoadCapabilities having run, which Items sees to. The returned pointer stays good
  // for the life of the entry, as the capabilities are loaded only once.
  if (!capabilities_) throw spooler::ESpoolerError(failure_);
  return &*capabilities_;
}

bool TpqPrinterInfo::HasAnswered() const {
  const std::lock_guard lock(mutex_);
  // An entry that was not loaded yet counts as having answered; otherwise untouched printers would
  // make the list look out of date.
  return !loaded_ || IsVirtual() || capabilities_;
}

int TpqPrinterInfo::PaperCount() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(papers_.size());
}

TextList TpqPrinterInfo::PaperNames() const {
  TextList names;
  for (const TPaperInfo& paper : Papers()) names.push_back(paper.Name);
  return names;
}

std::vector<TPaperInfo> TpqPrinterInfo::Papers() const {
  const std::lock_guard lock(mutex_);
  return papers_;
}

TPaperInfo TpqPrinterInfo::Paper(int index) const {
  const std::lock_guard lock(mutex_);
  return papers_[CheckedIndex(index, papers_.size())];
}

void TpqPrinterInfo::SetPaperWidth(int index, int value) {
  const std::lock_guard lock(mutex_);
  papers_[CheckedIndex(index, papers_.size())].Width = value;
}

void TpqPrinterInfo::SetPaperHeight(int index, int value) {
  const std::lock_guard lock(mutex_);
  papers_[CheckedIndex(index, papers_.size())].Height = value;
}

int TpqPrinterInfo::IndexOfPaper(int id) const {
  const std::lock_guard lock(mutex_);
  // An unknown id gives the last index, that of the user paper, or -1 while no papers are loaded.
  return IndexWhere(papers_, [&](const TPaperInfo& paper) { return paper.Id == id; })
      .value_or(static_cast<int>(papers_.size()) - 1);
}

std::optional<int> TpqPrinterInfo::IndexOfPaperName(const Text& name) const {
  const std::lock_guard lock(mutex_);
  return IndexWhere(papers_, [&](const TPaperInfo& paper) { return SameText(paper.Name, name); });
}

std::optional<int> TpqPrinterInfo::IndexOfPaperSize(int width, int height) const {
  const std::lock_guard lock(mutex_);
  // The first match wins, so the printer's own papers go before Chinese ones of the same size.
  return IndexWhere(papers_, [&](const TPaperInfo& paper) {
    return WithinOneTenth(paper.Width, width) && WithinOneTenth(paper.Height, height);
  });
}

int TpqPrinterInfo::LastPaperID() const {
  const std::lock_guard lock(mutex_);
  return papers_.empty() ? kUserPaperId : papers_.back().Id;
}

int TpqPrinterInfo::FirstCustomIndex() const {
  // With 20 papers, 8 of them Chinese, this is 20 - 1 - 8 = 11, just behind the printer's own
  // papers at 0 to 10.
  return std::max(0, PaperCount() - 1 - static_cast<int>(ChinesePapers().size()));
}

TextList TpqPrinterInfo::BinNames() const {
  const std::lock_guard lock(mutex_);
  TextList names;
  for (const spooler::Bin& bin : bins_) names.push_back(bin.name);
  return names;
}

int TpqPrinterInfo::BinID(int index) const {
  const std::lock_guard lock(mutex_);
  // An index past the end gives 0, which a PaperSetting reads as keeping the current bin.
  return index < std::ssize(bins_) ? bins_[CheckedIndex(index, bins_.size())].id : 0;
}

int TpqPrinterInfo::IndexOfBin(int id) const {
  const std::lock_guard lock(mutex_);
  return IndexWhere(bins_, [&](const spooler::Bin& bin) { return bin.id == id; }).value_or(0);
}

TpqPrinterList::TpqPrinterList() : settledDefault_(spooler::Current().SettledDefault()) {
  // Entry 0 is a null pointer that holds the place of the default printer; Items replaces that
  // index with defaultIndex_.
  leading_.emplace_back();
  leading_.push_back(std::make_unique<TpqPrinterInfo>(""));
  if (!settledDefault_) {
    // Without a settled default, only the full listing can tell which printer is the default.
    Completed();
    return;
  }
  defaultIndex_ = static_cast<int>(leading_.size());
  leading_.push_back(std::make_unique<TpqPrinterInfo>(*settledDefault_));
}

const TpqPrinterList& TpqPrinterList::Completed() const {
  // Threads that arrive together wait for a single completion. If the listing throws, the next
  // caller tries again.
  std::call_once(completion_, [this] { const_cast<TpqPrinterList*>(this)->Complete(); });
  return *this;
}

// The settled default leads the spooler's list, where it is not to appear twice.
void TpqPrinterList::Complete() {
  installed_ = spooler::Current().List();
  // Name answers for leading entries without calling Completed, which would otherwise re-enter the
  // running call_once and never return.
  for (int index = 0; index < std::ssize(leading_); ++index) names_.push_back(Name(index));
  std::vector<std::string> others = installed_.names;
  if (settledDefault_ && !others.empty() && others.front() == *settledDefault_) {
    others.erase(others.begin());
  }
  for (const std::string& name : others) {
    // Read before the name is added, so it is the index this printer is about to get: the second
    // one after two leading entries gets 3.
    if (!settledDefault_ && name == installed_.defaultName) defaultIndex_ = std::ssize(names_);
    others_.push_back(std::make_unique<TpqPrinterInfo>(name));
    names_.push_back(others_.back()->Device());
  }
  complete_ = true;
}

int TpqPrinterList::Count() const { return static_cast<int>(Completed().names_.size()); }

const TextList& TpqPrinterList::Names() const { return Completed().names_; }

Text TpqPrinterList::Name(int index) const {
  if (index == kDefaultPrinterIndex) return "默认打印机"_t;
  if (index > 0 && index < std::ssize(leading_)) return leading_[index]->Device();
  // Names() is evaluated first and completes the list, so the size used for the check is the final
  // one.
  return Names()[CheckedIndex(index, names_.size())];
}

TpqPrinterInfo* TpqPrinterList::Entry(int index) const {
  if (index >= 0 && index < std::ssize(leading_)) return leading_[index].get();
  const Entries& others = Completed().others_;
  // The check covers the whole range, then the leading entries are subtracted: with 3 leading and
  // 4 others, index 4 is others[1].
  return others[CheckedIndex(index, leading_.size() + others.size()) - leading_.size()].get();
}

TpqPrinterInfo& TpqPrinterList::Items(int index) const {
  // Has to happen before Entry, whose pointer for index 0 is null.
  if (index == kDefaultPrinterIndex) index = defaultIndex_;
  TpqPrinterInfo& entry = *Entry(index);
  entry.LoadCapabilities();
  return entry;
}

int TpqPrinterList::IndexOf(const Text& name) const {
  if (name.IsEmpty()) return -1;  // No printer goes without a name.
  // The leading names are tried first, so that finding one of them does not set off the full
  // listing.
  for (int index = 0; index < std::ssize(leading_); ++index) {
    if (SameText(Name(index), name)) return index;
  }
  return IndexWhere(Names(), [&](const Text& listed) { return SameText(listed, name); })
      .value_or(-1);
}

bool TpqPrinterList::NoPrinterInstalled() const {
  // A settled default answers at once; only without one are the entries counted.
  return !settledDefault_ && Count() == kFixedEntries;
}

bool TpqPrinterList::IsOutOfDate() const {
  // A printer that failed to answer makes the list out of date, so that a new list asks it again.
  // The null entry 0 is passed over.
  const auto deservesAnotherTry = [](const auto& entry) { return entry && !entry->HasAnswered(); };
  if (std::ranges::any_of(leading_, deservesAnotherTry)) return true;
  if (spooler::Current().SettledDefault() != settledDefault_) return true;
  // A list that was never completed has no listing to compare, and the spooler is spared the
  // question.
  return complete_ && (std::ranges::any_of(others_, deservesAnotherTry) ||
                       spooler::Current().List() != installed_);
}

}  // namespace pq::pqPrinters
