/*
 * Finds which instruction pairs a reorder may not turn round, by comparing the registers each
 * instruction reads and writes and then the memory operands they may share. A proposed order is
 * first checked to be a permutation of the slots, then each pair it reverses is tested against the
 * store's present order. The pairs found go into a verdict, which is worded as one sentence. The
 * store is only read here, and it must still be in its old order when the reversed pairs are
 * looked for.
 */
#include "ProgramMeaning.h"

#include "chart/Chart.h"
#include "chart/Explain.h"
#include "model/TextFormat.h"
#include "model/Texts.h"

#include <array>
#include <bitset>

namespace tesmarin {
namespace {

/// Register indices run over R0..R15 and D0..D7.
using RegisterSet = std::bitset<32>;

bool IsRegister(OperandKind kind) {
    return kind == OperandKind::IntRegister || kind == OperandKind::FloatRegister;
}

// Tells whether reg can index the set, not whether it is a member. Negative and too large indices
// are turned away here, so the callers can index the bitset without a range error.
bool InSet(const RegisterSet& set, int16_t reg) {
    return reg >= 0 && static_cast<std::size_t>(reg) < set.size();
}

void Add(RegisterSet& set, int16_t reg) {
    if (InSet(set, reg))
        set.set(static_cast<std::size_t>(reg));
}

RegisterSet Reads(const InstrRecord& r) {
    RegisterSet set;
    // A memory operand reads its base register, the destination's included.
    if (IsRegister(r.src1Kind) || r.src1Kind == OperandKind::MemoryRef)
        Add(set, r.src1Index);
    if (IsRegister(r.src2Kind))
        Add(set, r.src2Index);
    if (r.destKind == OperandKind::MemoryRef)
        Add(set, r.destIndex);
    return set;
}

// A memory destination changes no register: a store through base register 2 has 2 among its reads
// and nothing here.
RegisterSet Writes(const InstrRecord& r) {
    RegisterSet set;
    if (IsRegister(r.destKind))
        Add(set, r.destIndex);
    return set;
}

// An operand as written, base register and offset; addresses are compared in this form and never
// computed.
struct MemoryAccess {
    int16_t base;
    int32_t offset;
    bool write;
};

/// An instruction's memory accesses: its memory destination (a write) and
/// its memory first source (a read).
int AccessesOf(const InstrRecord& r, std::array<MemoryAccess, 2>& out) {
    int n = 0;
    if (r.destKind == OperandKind::MemoryRef)
        out[static_cast<std::size_t>(n++)] = {r.destIndex, r.destOffset, true};
    if (r.src1Kind == OperandKind::MemoryRef)
        out[static_cast<std::size_t>(n++)] = {r.src1Index, r.src1Offset, false};
    return n;
}

/// Two accesses reach different addresses for sure: the same base, holding
/// the same value at both (nothing between writes it), and different offsets.
/// A base outside the register file proves nothing.
bool ProvablyApart(const MemoryAccess& a, const MemoryAccess& b,
                   const RegisterSet& writtenBetween) {
    // The InSet test must come before the indexing. Offsets 0 and 8 on an unchanged base are
    // apart; offsets 0 and 8 on two different bases are not proven so, since the registers may
    // hold any values. An unknown offset on either side also counts as a possible meeting.
    return a.base == b.base && InSet(writtenBetween, a.base) &&
           !writtenBetween[static_cast<std::size_t>(a.base)] && a.offset != UnknownOffset &&
           b.offset != UnknownOffset && a.offset != b.offset;
}

// Taking the lowest index makes the reported register predictable when several are shared; an
// empty set gives nullopt, which the caller takes as no dependence of that kind.
std::optional<int16_t> Lowest(const RegisterSet& set) {
    for (std::size_t k = 0; k < set.size(); ++k)
        if (set.test(k))
            return static_cast<int16_t>(k);
    return std::nullopt;
}

} // namespace

std::optional<Dependence> DependenceBetween(const ProgramStore& store, int earlier, int later) {
    const InstrRecord& p = store.Slot(earlier);
    const InstrRecord& c = store.Slot(later);
    // The order of the three tests decides what is reported: if both instructions read and write
    // register 1, all three hold and the answer is RAW on 1.
    if (auto reg = Lowest(Writes(p) & Reads(c)))
        return Dependence{DependenceKind::Raw, *reg};
    if (auto reg = Lowest(Reads(p) & Writes(c)))
        return Dependence{DependenceKind::War, *reg};
    if (auto reg = Lowest(Writes(p) & Writes(c)))
        return Dependence{DependenceKind::Waw, *reg};

    std::array<MemoryAccess, 2> first{};
    std::array<MemoryAccess, 2> second{};
    const int firstCount = AccessesOf(p, first);
    const int secondCount = AccessesOf(c, second);
    if (firstCount == 0 || secondCount == 0)
        return std::nullopt;
    // The two ends need no counting. With a shared base, a write of it by the earlier one would
    // have returned as RAW above, and a write by the later one as WAR.
    RegisterSet writtenBetween;
    for (int k = earlier + 1; k < later; ++k)
        writtenBetween |= Writes(store.Slot(k));
    for (int i = 0; i < firstCount; ++i)
        for (int j = 0; j < secondCount; ++j) {
            const MemoryAccess& a = first[static_cast<std::size_t>(i)];
            const MemoryAccess& b = second[static_cast<std::size_t>(j)];
            // Two reads may swap freely. A record can have memory as both source and destination,
            // so up to four combinations are tried.
            if ((a.write || b.write) && !ProvablyApart(a, b, writtenBetween))
                return Dependence{DependenceKind::Memory};
        }
    return std::nullopt;
}

bool IsSlotOrder(const ProgramStore& store, std::span<const int> order) {
    // The right length with distinct slots in range leaves no slot out, so the prefix test is
    // enough.
    return order.size() == store.instrCount && IsOrderPrefix(store, order);
}

bool IsOrderPrefix(const ProgramStore& store, std::span<const int> order) {
    if (order.size() > store.instrCount)
        return false;
    std::bitset<MaxInstructions> seen;
    for (int slot : order) {
        // The range test guards the bitset lookup. With three slots, {2, 0} passes, {2, 2} and {3}
        // fail, and an empty order passes.
        if (slot < 0 || slot >= store.instrCount || seen.test(static_cast<std::size_t>(slot)))
            return false;
        seen.set(static_cast<std::size_t>(slot));
    }
    return true;
}

std::vector<ReversedDependence> ReversedDependences(const ProgramStore& store,
                                                    std::span<const int> order) {
    std::vector<ReversedDependence> reversed;
    // A bad order gives the same empty list as one that reverses nothing, so a caller that must
    // tell them apart has to check the order itself.
    if (!IsSlotOrder(store, order))
        return reversed;
    // The inverse of order: {2, 0, 1} gives places {1, 2, 0}, so slot 2 now precedes 0 and 1, and
    // the pairs (0, 2) and (1, 2) are tested while (0, 1) is skipped.
    std::array<int, MaxInstructions> placeOf{};
    for (std::size_t k = 0; k < order.size(); ++k)
        placeOf[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
    // Keeping i below j meets the earlier-before-later condition of DependenceBetween and yields
    // the pairs already sorted.
    for (int i = 0; i < store.instrCount; ++i)
        for (int j = i + 1; j < store.instrCount; ++j) {
            if (placeOf[static_cast<std::size_t>(i)] < placeOf[static_cast<std::size_t>(j)])
                continue;
            if (auto dependence = DependenceBetween(store, i, j))
                reversed.push_back({i, j, *dependence});
        }
    return reversed;
}

namespace {

std::string_view KindName(DependenceKind kind) {
    switch (kind) {
    case DependenceKind::Raw:
        return "RAW";
    case DependenceKind::War:
        return "WAR";
    case DependenceKind::Waw:
        return "WAW";
    case DependenceKind::Memory:
        break;
    }
    return "";
}

} // namespace

std::string VerdictText(SimKind sim, const OrderVerdict& verdict, Lang lang) {
    const std::string before = FigureText(verdict.cyclesBefore, lang);
    const std::string after = FigureText(verdict.cyclesAfter, lang);
    switch (verdict.cause) {
    // An undo is reported plainly whatever pairs it reversed; the other causes go on to the
    // warning when the list is not empty.
    case OrderVerdict::Cause::Undo:
        return FormatText(Text(TextId::VerdictUndone, lang), {before, after});
    case OrderVerdict::Cause::Apply:
        if (verdict.MeaningKept())
            return FormatText(Text(TextId::VerdictApplied, lang), {before, after});
        break;
    case OrderVerdict::Cause::Move:
        if (verdict.MeaningKept())
            return FormatText(Text(TextId::VerdictKept, lang), {before, after});
        break;
    }
    // Reached from a move or an apply only with at least one reversed pair, so front() has an
    // element.
    const ReversedDependence& first = verdict.reversed.front();
    const Dependence& dep = first.dependence;
    const bool memory = dep.kind == DependenceKind::Memory;
    // A memory pair has no register kind: the sentence names memory instead.
    const std::string kind = memory ? std::string() : std::string(KindName(dep.kind)) + ' ';
    const std::string what = memory ? std::string(Text(TextId::VerdictMemory, lang))
                                    : std::string(RegisterName(sim, dep.reg));
    // Counts the pairs beyond the one named: three reversed pairs give "2", a single one leaves
    // this part empty.
    const std::string more = verdict.reversed.size() > 1
                                 ? FormatText(Text(TextId::VerdictMore, lang),
                                              {std::to_string(verdict.reversed.size() - 1)})
                                 : std::string();
    // Slots count from 0 and labels from 1, so slot 0 is passed as 1.
    return FormatText(
        Text(TextId::VerdictReversed, lang),
        {InstrLabel(first.earlier + 1), InstrLabel(first.later + 1), kind, what, more});
}

} // namespace tesmarin
