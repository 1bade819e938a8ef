#include "platform/compression/lzhuf.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/exception.h"

namespace pq::compression {
namespace {

constexpr size_t kSizeBytes = 4;
constexpr size_t kWindowSize = 4096;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 60;
// So many blanks are taken to stand before the data; the encoder looks no further back.
constexpr size_t kInitialBlanks = kWindowSize - kMaxMatch;

// A symbol is a byte, or the length of a match, which its offset (the distance less one) follows.
constexpr unsigned kFirstMatchSymbol = 256;
constexpr unsigned kSymbolCount = kFirstMatchSymbol + kMaxMatch - kMinMatch + 1;

// An offset's low bits are written as they are. Its high bits have a canonical prefix code with so
// many codes of each length, from kShortestOffsetCode up.
constexpr int kPlainOffsetBits = 6;
constexpr int kShortestOffsetCode = 3;
constexpr std::array<unsigned, 6> kOffsetCodeCounts = {1, 3, 8, 12, 24, 16};

// The longest match, under a symbol of one bit and the shortest offset code.
constexpr size_t kMostBytesPerBit = kMaxMatch / (1 + kShortestOffsetCode + kPlainOffsetBits);

[[noreturn]] void FailDamaged() { throw Exception("压缩数据已损坏，不能进行解压缩"_t); }

// Bits go from the highest of each byte to the lowest.
class BitWriter {
 public:
  explicit BitWriter(Bytes& out) : out_(out) {}

  void Write(uint32_t bits, int count) {
    pending_ = pending_ << count | bits;
    for (count_ += count; count_ >= 8; count_ -= 8) {
      out_ += static_cast<char>(pending_ >> (count_ - 8));
    }
  }
  void PadLastByte() { Write(0, (8 - count_) % 8); }

 private:
  Bytes& out_;
  uint64_t pending_ = 0;
  int count_ = 0;
};

class BitReader {
 public:
  explicit BitReader(ByteView code) : code_(code) {}

  unsigned ReadBit() {
    if (position_ / 8 == code_.size()) FailDamaged();
    const unsigned byte = static_cast<uint8_t>(code_[position_ / 8]);
    return byte >> (7 - position_++ % 8) & 1;
  }
  unsigned Read(int count) {
    unsigned bits = 0;
    while (count-- > 0) bits = bits << 1 | ReadBit();
    return bits;
  }

 private:
  ByteView code_;
  size_t position_ = 0;
};

// A Huffman tree that adapts to each symbol passing through it. The nodes are kept in order of
// weight, with siblings side by side, so that a node's place being even or odd is its bit.
class SymbolTree {
 public:
  SymbolTree() {
    for (unsigned symbol = 0; symbol < kSymbolCount; ++symbol) {
      nodes_[symbol] = {1, kNodeCount + symbol};
    }
    JoinLeaves();
  }

  void Write(unsigned symbol, BitWriter& out) {
    uint32_t bits = 0;
    int count = 0;
    for (unsigned place = holder_[kNodeCount + symbol]; place != kRoot; place = holder_[place]) {
      bits |= (place & 1) << count++;
    }
    out.Write(bits, count);
    Count(symbol);
  }

  unsigned Read(BitReader& in) {
    unsigned content = nodes_[kRoot].content;
    while (content < kNodeCount) content = nodes_[content + in.ReadBit()].content;
    Count(content - kNodeCount);
    return content - kNodeCount;
  }

 private:
  static constexpr unsigned kNodeCount = 2 * kSymbolCount - 1;
  static constexpr unsigned kRoot = kNodeCount - 1;
  static constexpr unsigned kMaxWeight = 0x8000;

  struct Node {
    unsigned weight;
    unsigned content;  // The place of the first child, or kNodeCount plus the symbol of a leaf.
  };

  void Count(unsigned symbol) {
    if (nodes_[kRoot].weight == kMaxWeight) HalveWeights();
    for (unsigned place = holder_[kNodeCount + symbol]; place != kRoot; place = holder_[place]) {
      place = MoveAboveEquals(place);
      ++nodes_[place].weight;
    }
    ++nodes_[kRoot].weight;
  }

  // The search stops below the root, which outweighs every other node.
  unsigned MoveAboveEquals(unsigned place) {
    unsigned last = place;
    while (nodes_[last + 1].weight == nodes_[place].weight) ++last;
    if (last != place) {
      std::swap(nodes_[place], nodes_[last]);
      AdoptContent(place);
      AdoptContent(last);
    }
    return last;
  }

  void HalveWeights() {
    unsigned leaves = 0;
    for (const Node node : nodes_) {
      if (node.content >= kNodeCount) nodes_[leaves++] = {(node.weight + 1) / 2, node.content};
    }
    JoinLeaves();
  }

  // Builds the tree over the leaves, which fill the first places in order of weight.
  void JoinLeaves() {
    auto end = nodes_.begin() + kSymbolCount;
    for (unsigned child = 0; child < kRoot; child += 2, ++end) {
      *end = {nodes_[child].weight + nodes_[child + 1].weight, child};
      std::rotate(std::ranges::upper_bound(nodes_.begin(), end, end->weight, {}, &Node::weight),
                  end, end + 1);
    }
    for (unsigned place = 0; place < kNodeCount; ++place) AdoptContent(place);
  }

  void AdoptContent(unsigned place) {
    const unsigned content = nodes_[place].content;
    holder_[content] = place;
    if (content < kNodeCount) holder_[content + 1] = place;
  }

  std::array<Node, kNodeCount> nodes_{};
  // The parent of each place, and after those the leaf of each symbol.
  std::array<unsigned, kNodeCount + kSymbolCount> holder_{};
};

void WriteOffset(unsigned offset, BitWriter& out) {
  unsigned rank = offset >> kPlainOffsetBits;
  unsigned firstCode = 0;
  int length = kShortestOffsetCode;
  for (const unsigned count : kOffsetCodeCounts) {
    if (rank < count) break;
    rank -= count;
    firstCode = (firstCode + count) << 1;
    ++length;
  }
  out.Write(firstCode + rank, length);
  out.Write(offset % (1u << kPlainOffsetBits), kPlainOffsetBits);
}

unsigned ReadOffset(BitReader& in) {
  unsigned rank = in.Read(kShortestOffsetCode);
  unsigned shorterCodes = 0;
  for (const unsigned count : kOffsetCodeCounts) {
    if (rank < count) break;
    rank = (rank - count) << 1 | in.ReadBit();
    shorterCodes += count;
  }
  return (shorterCodes + rank) << kPlainOffsetBits | in.Read(kPlainOffsetBits);
}

struct Match {
  size_t length = 0;
  size_t distance = 0;
};

// Finds earlier occurrences through chains of the positions whose next three bytes hash alike.
class MatchFinder {
 public:
  explicit MatchFinder(ByteView data) : data_(data) {}

  // Positions must be asked for in ascending order.
  Match LongestAt(size_t position) {
    const ByteView wanted = data_.substr(position, kMaxMatch);
    if (wanted.size() < kMinMatch) return {};
    for (; chained_ < position; ++chained_) {
      earlier_[chained_ % kWindowSize] = std::exchange(latest_[HashAt(chained_)], chained_);
    }
    Match best;
    size_t from = latest_[HashAt(position)];
    for (int tries = 0; tries < kMaxTries && from != kNone; ++tries) {
      if (position - from > kInitialBlanks || best.length == wanted.size()) break;
      const auto differing = std::mismatch(wanted.begin(), wanted.end(), &data_[from]).first;
      const size_t length = differing - wanted.begin();
      if (length > best.length) best = {length, position - from};
      from = earlier_[from % kWindowSize];
    }
    return best;
  }

 private:
  static constexpr size_t kNone = std::numeric_limits<size_t>::max();
  static constexpr int kHashBits = 13;
  static constexpr int kMaxTries = 256;

  size_t HashAt(size_t position) const {
    uint32_t key = 0;
    for (const char byte : data_.substr(position, kMinMatch)) {
      key = key << 8 | static_cast<uint8_t>(byte);
    }
    return key * 0x9E3779B1u >> (32 - kHashBits);
  }

  ByteView data_;
  size_t chained_ = 0;
  std::vector<size_t> latest_ = std::vector<size_t>(1 << kHashBits, kNone);
  std::vector<size_t> earlier_ = std::vector<size_t>(kWindowSize, kNone);
};

char ByteBehind(const Bytes& data, size_t position, size_t distance) {
  if (distance <= position) return data[position - distance];
  return distance - position <= kInitialBlanks ? ' ' : '\0';
}

size_t PromisedSize(ByteView blob) {
  if (blob.size() < kSizeBytes) FailDamaged();
  size_t size = 0;
  for (size_t i = 0; i < kSizeBytes; ++i) size |= size_t{static_cast<uint8_t>(blob[i])} << 8 * i;
  if (size > (blob.size() - kSizeBytes) * 8 * kMostBytesPerBit) FailDamaged();
  return size;
}

}  // namespace

Bytes LzhufCompress(ByteView data) {
  Assert(data.size() <= std::numeric_limits<uint32_t>::max());
  Bytes blob;
  for (size_t i = 0; i < kSizeBytes; ++i) blob += static_cast<char>(data.size() >> 8 * i);

  BitWriter out(blob);
  SymbolTree tree;
  MatchFinder finder(data);
  for (size_t position = 0; position < data.size();) {
    const Match match = finder.LongestAt(position);
    if (match.length < kMinMatch) {
      tree.Write(static_cast<uint8_t>(data[position++]), out);
    } else {
      tree.Write(kFirstMatchSymbol + match.length - kMinMatch, out);
      WriteOffset(match.distance - 1, out);
      position += match.length;
    }
  }
  out.PadLastByte();
  return blob;
}

Bytes LzhufDecompress(ByteView blob) {
  Bytes data(PromisedSize(blob), '\0');
  BitReader in(blob.substr(kSizeBytes));
  SymbolTree tree;
  for (size_t position = 0; position < data.size();) {
    const unsigned symbol = tree.Read(in);
    if (symbol < kFirstMatchSymbol) {
      data[position++] = static_cast<char>(symbol);
      continue;
    }
    const size_t distance = ReadOffset(in) + 1;
    const size_t end = std::min(position + symbol - kFirstMatchSymbol + kMinMatch, data.size());
    for (; position < end; ++position) data[position] = ByteBehind(data, position, distance);
  }
  return data;
}

}  // namespace pq::compression
