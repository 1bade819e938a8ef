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
    if (reported.size == Size{}) {
      paper.Width = standard->Width;
      paper.Height = standard->Height;
    }
  }
  if (paper.Name.IsEmpty()) {
    paper.Name = Format("%d x %d mm"_t, paper.Width / 10, paper.Height / 10);
  }
  return paper;
}

TPaperInfo TakeUserPaper(std::vector<TPaperInfo>& papers) {
  auto found = std::ranges::find(papers, kUserPaperId, &TPaperInfo::Id);
  if (found == papers.end()) {
    found = std::ranges::find_if(papers, [](const TPaperInfo& paper) {
      const Text name = paper.Name.Upper();
      return name.Contains("CUSTOM"_t) || name.Contains("USER"_t);
    });
  }
  if (found == papers.end()) return {kUserPaperId, UserPaperName()};
  const TPaperInfo user{found->Id, UserPaperName(), found->Width, found->Height};
  papers.erase(found);
  return user;
}

std::vector<TPaperInfo> Normalised(std::vector<TPaperInfo> papers) {
  const TPaperInfo user = TakeUserPaper(papers);
  std::erase_if(papers,
                [](const TPaperInfo& paper) { return paper.Width < 1 || paper.Height < 1; });
  papers.insert(papers.end(), ChinesePapers().begin(), ChinesePapers().end());
  papers.push_back(user);
  return papers;
}

bool WithinOneTenth(int a, int b) { return std::abs(int64_t{a} - b) < 2; }

}  // namespace

Text TpqPrinterInfo::Device() const {
  return IsVirtual() ? "虚拟打印机"_t : Text::FromUtf8(spoolerName_);
}

void TpqPrinterInfo::LoadCapabilities() {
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
      failure_ = error.Message();
    }
  }
  papers_ = Normalised(std::move(papers));
  if (std::ranges::count(bins_, "缺省"_t, &spooler::Bin::name) == 0) {
    bins_.insert(bins_.begin(), {kDefaultBinId, "缺省"_t});
  }
  loaded_ = true;
}

const spooler::Capabilities* TpqPrinterInfo::Capabilities() const {
  if (IsVirtual()) return nullptr;
  const std::lock_guard lock(mutex_);
  if (!capabilities_) throw spooler::ESpoolerError(failure_);
  return &*capabilities_;
}

bool TpqPrinterInfo::HasAnswered() const {
  const std::lock_guard lock(mutex_);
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
  return IndexWhere(papers_, [&](const TPaperInfo& paper) { return paper.Id == id; })
      .value_or(static_cast<int>(papers_.size()) - 1);
}

std::optional<int> TpqPrinterInfo::IndexOfPaperName(const Text& name) const {
  const std::lock_guard lock(mutex_);
  return IndexWhere(papers_, [&](const TPaperInfo& paper) { return SameText(paper.Name, name); });
}

std::optional<int> TpqPrinterInfo::IndexOfPaperSize(int width, int height) const {
  const std::lock_guard lock(mutex_);
  return IndexWhere(papers_, [&](const TPaperInfo& paper) {
    return WithinOneTenth(paper.Width, width) && WithinOneTenth(paper.Height, height);
  });
}

int TpqPrinterInfo::LastPaperID() const {
  const std::lock_guard lock(mutex_);
  return papers_.empty() ? kUserPaperId : papers_.back().Id;
}

int TpqPrinterInfo::FirstCustomIndex() const {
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
  return index < std::ssize(bins_) ? bins_[CheckedIndex(index, bins_.size())].id : 0;
}

int TpqPrinterInfo::IndexOfBin(int id) const {
  const std::lock_guard lock(mutex_);
  return IndexWhere(bins_, [&](const spooler::Bin& bin) { return bin.id == id; }).value_or(0);
}

TpqPrinterList::TpqPrinterList() : installed_(spooler::Current().List()) {
  names_.push_back("默认打印机"_t);
  entries_.emplace_back();
  const auto add = [this](const std::string& spoolerName) {
    entries_.push_back(std::make_unique<TpqPrinterInfo>(spoolerName));
    names_.push_back(entries_.back()->Device());
  };
  add("");
  for (const std::string& name : installed_.names) {
    if (name == installed_.defaultName) defaultIndex_ = Count();
    add(name);
  }
}

TpqPrinterInfo& TpqPrinterList::Items(int index) const {
  if (index == kDefaultPrinterIndex) index = defaultIndex_;
  TpqPrinterInfo& entry = *entries_[CheckedIndex(index, entries_.size())];
  entry.LoadCapabilities();
  return entry;
}

int TpqPrinterList::IndexOf(const Text& name) const {
  return IndexWhere(names_, [&](const Text& listed) { return SameText(listed, name); })
      .value_or(-1);
}

bool TpqPrinterList::IsOutOfDate() const {
  const auto deservesAnotherTry = [](const auto& entry) { return entry && !entry->HasAnswered(); };
  return std::ranges::any_of(entries_, deservesAnotherTry) ||
         spooler::Current().List() != installed_;
}

}  // namespace pq::pqPrinters
