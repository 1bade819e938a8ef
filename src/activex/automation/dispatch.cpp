/*
 * Looks up a member in a type's list, completes its arguments and calls it through its binding.
 * Dispatch chooses by number and kind, WithDefaults fills in what the script left out, and Call
 * tells a member's failure from its result. An unknown member, a wrong count and an unfit argument
 * come back as an Outcome with a text for the user; exceptions other than EConvertError go on to
 * the caller.
 */
#include "activex/automation/dispatch.h"

#include <array>

#include "activex/automation/binding.h"

namespace pq::automation {
namespace {

// One more than the parameters, for the place of the result.
using Arguments = std::array<pqVariant, MemberInfo::kMaxParameters + 1>;

std::span<const MemberInfo> MembersOf(const TypeInfo& type) {
  return {type.members, type.memberCount};
}

const MemberInfo* FindMember(const TypeInfo& type, int32_t dispId, uint16_t kinds) {
  for (const MemberInfo& member : MembersOf(type)) {
    // A getter and a setter may share a number, so the kind must match as well. When `kinds`
    // admits both, the one listed first is taken.
    if (member.dispId == dispId && (member.kind & kinds) != 0) return &member;
  }
  return nullptr;
}

// Nothing when too many or too few are given.
std::optional<Arguments> WithDefaults(const MemberInfo& member, std::span<const pqVariant> given) {
  // Must precede the copy, which has room for no more than the array holds.
  if (given.size() > member.parameterCount) return std::nullopt;
  Arguments arguments{};
  std::copy(given.begin(), given.end(), arguments.begin());
  for (size_t index = given.size(); index < member.parameterCount; ++index) {
    // With three parameters of which the last is optional, two arguments are enough, but one is
    // not: the second parameter has no default.
    if (!member.parameters[index].isOptional) return std::nullopt;
    arguments[index].type = pqvInteger;
    arguments[index].value.integer = member.parameters[index].defaultValue;
  }
  return arguments;
}

Outcome Call(IDispatch& target, const MemberInfo& member, const Arguments& arguments) {
  Variant result;
  const Status status = member.binding->call(target, arguments.data(), result);
  // Here the returned number is the value itself, so -1 is a result of -1 and not a failure.
  if (member.returnsDirectly) return {.result = status};
  // Read right after the failed call, because the next one may replace the target's description.
  if (status < 0) return {kMemberFailed, {}, FromHostText(target.GetErrorDescription())};
  return {.result = std::move(result)};
}

}  // namespace

std::optional<int32_t> FindDispId(const TypeInfo& type, const Text& name) {
  for (const MemberInfo& member : MembersOf(type)) {
    // The first entry of that name decides, so entries that share a name must share their number.
    if (SameText(FromHostText(member.name), name)) return member.dispId;
  }
  return std::nullopt;
}

Outcome Dispatch(IDispatch& target, const TypeInfo& type, int32_t dispId, uint16_t kinds,
                 std::span<const pqVariant> arguments) {
  const MemberInfo* member = FindMember(type, dispId, kinds);
  if (member == nullptr) return {kMemberNotFound, {}, "对象不支持此属性或方法"_t};

  const Text name = FromHostText(member->name);
  const std::optional<Arguments> complete = WithDefaults(*member, arguments);
  if (!complete) {
    return {kBadArgumentCount, {}, Format("%s 需要 %d 个参数"_t, name, member->parameterCount)};
  }
  try {
    return Call(target, *member, *complete);
  } catch (const EConvertError& error) {
    return {kTypeMismatch, {}, Format("%s 的参数类型不匹配：%s"_t, name, error.Message())};
  }
}

}  // namespace pq::automation
