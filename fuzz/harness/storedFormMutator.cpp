// Mutations for input that is made of 32-bit numbers and of texts with their lengths in front.
// Most of libFuzzer's own insert or remove bytes, which turns all that follows into noise.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr size_t kNumberSize = sizeof(int32_t);
constexpr size_t kLongestText = 400;
constexpr int32_t kAwkwardNumbers[] = {
    0,     1,     2,      3,       5,       -1,          -2,          -3,      -4,     100,
    32767, 65536, -65536, 1 << 24, 1 << 30, INT_MAX / 3, INT_MAX - 1, INT_MAX, INT_MIN};

uint32_t NumberAt(const std::string& input, size_t position) {
  uint32_t number;
  std::memcpy(&number, input.data() + position, kNumberSize);
  return number;
}

void PutNumber(std::string& input, size_t position, uint32_t number) {
  std::memcpy(input.data() + position, &number, kNumberSize);
}

// Where a short length is followed by as many bytes that could be text.
std::vector<size_t> TextPositions(const std::string& input) {
  std::vector<size_t> positions;
  for (size_t at = 0; at + kNumberSize < input.size(); ++at) {
    const size_t length = NumberAt(input, at);
    const size_t start = at + kNumberSize;
    if (length < 2 || length > std::min(kLongestText, input.size() - start)) continue;
    if (input.find('\0', start) >= start + length) positions.push_back(at);
  }
  return positions;
}

std::string Mutated(std::string bytes, size_t maxSize) {
  const size_t size = bytes.size();
  bytes.resize(maxSize);
  bytes.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(bytes.data()), size, maxSize));
  return bytes;
}

void MutateText(std::string& input, std::minstd_rand& random) {
  const std::vector<size_t> positions = TextPositions(input);
  if (positions.empty()) return;
  const size_t at = positions[random() % positions.size()];
  const size_t from = random() % 4 == 0 ? positions[random() % positions.size()] : at;
  std::string text = input.substr(from + kNumberSize, NumberAt(input, from));
  if (from == at) text = Mutated(text, std::min(2 * text.size() + 16, kLongestText));
  input.replace(at + kNumberSize, NumberAt(input, at), text);
  PutNumber(input, at, static_cast<uint32_t>(text.size()));
}

// Numbers are not aligned, so one is recognised by its high bytes, which are mostly empty.
void MutateNumber(std::string& input, std::minstd_rand& random) {
  const auto anywhere = [&] { return random() % (input.size() - kNumberSize + 1); };
  size_t at = anywhere();
  for (int tries = 0; tries < 4 && (input[at] == 0 || NumberAt(input, at) > 0xFFFF); ++tries) {
    at = anywhere();
  }
  PutNumber(input, at, kAwkwardNumbers[random() % std::size(kAwkwardNumbers)]);
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
  std::minstd_rand random(seed);
  const auto kind = random() % 3;
  if (kind == 0 || size < kNumberSize) return LLVMFuzzerMutate(data, size, maxSize);

  std::string input(data, data + size);
  (kind == 1 ? MutateText : MutateNumber)(input, random);
  return input.copy(reinterpret_cast<char*>(data), maxSize);
}
