#include "VarnelStepper.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tesmarin::varnel {
namespace {

using enum StageRole;

/// Stalled ("A*") or frozen ("F*"): both marks lie above the finished stage.
bool IsHeld(const InstrRecord& instr, const StageTables& t) {
    return instr.stage > t.Stage(Finished);
}

void WriteStage(PipeMachine& m, int slot, int stage) {
    WriteChartCell(m.chart, m.store.Slot(slot), slot, m.tables.Cell(stage));
}

/// A hold mark, with the reason of the rule that holds.
void WriteHeld(PipeMachine& m, int slot, int mark, const HoldReason& why) {
    WriteChartCell(m.chart, m.store.Slot(slot), slot, m.tables.Cell(mark), &why);
}

/// Without forwarding an operand comes from the register file. The producer
/// writes it in the first half of its WB cycle and the reader, still in
/// decode, reads it in the second half, so the reader may enter EX in the
/// cycle after the producer's WB: once the producer had reached WB in the
/// previous cycle.
bool RawSatisfiedFromRegisterFile(const DependencyLink& link, int16_t producerAtStart,
                                  const StageTables& t) {
    if (link.depKind != DepKind::Raw)
        return true;
    return producerAtStart >= t.Stage(WriteBack);
}

/// Only register operands are forwarded; a base register of a memory operand
/// is passed over and never stalls.
bool TakesPartInForwarding(const DependencyLink& link) {
    return link.depKind == DepKind::Raw && link.operandKind == OperandKind::IntRegister;
}

/// In Varnel a load and a store alike are marked as memory accesses; either
/// one's value is ready only after its memory stage.
bool IsMemoryInstruction(const InstrRecord& instr) {
    return instr.kind == MemAccessKind::Memory;
}

/// Where a producer's result can first be forwarded from: an arithmetic
/// result after EX (EX/MEM), a memory instruction's value after MEM (MEM/WB).
struct ForwardSource {
    uint16_t readyStage;
    Latch latch;
};

ForwardSource ForwardSourceOf(const InstrRecord& producer, const StageTables& t) {
    if (IsMemoryInstruction(producer))
        return {t.Stage(Memory), Latch::MemWb};
    return {t.Stage(Execute), Latch::ExMem};
}

/// With forwarding the reader may leave decode once its producer had left the
/// stage that computes the value in the previous cycle.
bool RawSatisfiedByForwarding(int16_t producerAtStart, const ForwardSource& source) {
    return producerAtStart >= source.readyStage;
}

/// A satisfied forwarding link is logged while the value still travels in a
/// pipeline register (or sits in MEM/WB of an arithmetic producer two places
/// ahead), and only while the reader is in EX or has passed decode through "A*".
bool ForwardingLineDue(const InstrRecord& reader, const InstrRecord& producer, int distance,
                       int16_t producerAtStart, const StageTables& t) {
    const bool valueInFlight =
        producerAtStart < t.Stage(WriteBack) ||
        (distance == 2 && producerAtStart == t.Stage(WriteBack) && !IsMemoryInstruction(producer));
    const bool readerTakesIt =
        reader.stage == t.Stage(Execute) || reader.savedStage == t.Stage(Decode);
    return valueInFlight && readerTakesIt;
}

/// Where a forwarded value comes from, as the log names it: two places ahead
/// the value has moved on to MEM/WB by the time the reader is in EX, whatever
/// the producer.
Latch ForwardedFrom(const ForwardSource& source, int distance) {
    return distance == 2 ? Latch::MemWb : source.latch;
}

/// Why slot i stalls on `link`: the register it waits for, where the value will
/// come from, and for a store linked through its base register, the stage the
/// store has to get past first.
HoldReason RawHold(const PipeMachine& m, int i, const DependencyLink& link,
                   ForwardingKind forwarding) {
    const StageTables& t = m.tables;
    const InstrRecord& producer = m.store.Slot(link.earlier);
    HoldReason why = HoldReason::Against(HoldKind::Raw, link.earlier);
    why.reg = link.operandIndex;
    const bool forwarded = forwarding == ForwardingKind::WithForwarding;
    if (forwarded)
        why.via = LatchName(ForwardedFrom(ForwardSourceOf(producer, t), i - link.earlier));
    if (producer.destKind == OperandKind::MemoryRef) {
        why.storeBase = true;
        why.stage = t.Name(forwarded ? t.Stage(Memory) : t.Stage(WriteBack));
    }
    return why;
}

/// Rule C7's walk over the links of slot i in list order: the first link not
/// yet satisfied, whose followers are not looked at, or null. With forwarding,
/// the lines of the links satisfied before it stay in the log.
const DependencyLink* FirstUnsatisfiedLink(PipeMachine& m, const StageSnapshot& atStart, int i,
                                           ForwardingKind forwarding) {
    const StageTables& t = m.tables;
    const InstrRecord& reader = m.store.Slot(i);
    for (const DependencyLink& link : reader.deps) {
        const int16_t producerAtStart = atStart[static_cast<std::size_t>(link.earlier)];
        switch (forwarding) {
        case ForwardingKind::WithoutForwarding:
            if (!RawSatisfiedFromRegisterFile(link, producerAtStart, t))
                return &link;
            break;
        case ForwardingKind::WithForwarding: {
            if (!TakesPartInForwarding(link))
                break;
            const InstrRecord& producer = m.store.Slot(link.earlier);
            const ForwardSource source = ForwardSourceOf(producer, t);
            if (!RawSatisfiedByForwarding(producerAtStart, source))
                return &link;
            const int distance = i - link.earlier;
            // The log names instructions by their rows.
            if (ForwardingLineDue(reader, producer, distance, producerAtStart, t))
                m.chart.AddForwarding(ForwardEvent{
                    .producer = static_cast<int8_t>(link.earlier + 1),
                    .source = ForwardedFrom(source, distance),
                    .reader = static_cast<int8_t>(i + 1),
                    .target = CellCode::Execute,
                });
            break;
        }
        }
    }
    return nullptr;
}

/// Held because the instruction ahead is held in the stage this one needs next.
HoldReason OccupiedHold(const PipeMachine& m, int i, const InstrRecord& ahead) {
    HoldReason why = HoldReason::Against(HoldKind::Occupied, i - 1);
    why.stage = m.tables.Name(ahead.savedStage);
    return why;
}

/// Rules C1 to C8 for slot i; the first rule that fits decides.
void AdvanceInstruction(PipeMachine& m, const StageSnapshot& atStart, int i,
                        ForwardingKind forwarding) {
    const StageTables& t = m.tables;
    InstrRecord& instr = m.store.Slot(i);
    // The instruction ahead has already been handled in this pass.
    const InstrRecord* ahead = i > 0 ? &m.store.Slot(i - 1) : nullptr;
    int cur = instr.stage;

    // C1: finished instructions write nothing more.
    if (cur == t.Stage(Finished))
        return;

    // C2: fetched in B of this step while the instruction ahead is frozen in
    // the first fetch stage: the fetch is undone and retried by a later step.
    if (ahead != nullptr && instr.stage == 0 && ahead->savedStage == t.Stage(FirstFetch)) {
        PutOffFetch(m.store, m.run, m.chart, i);
        return;
    }

    // C3: a frozen instruction stays frozen while the one ahead is held;
    // otherwise it returns to its stage and goes on with C4 in this same step.
    if (instr.stage == t.Stage(Frozen)) {
        if (ahead != nullptr && IsHeld(*ahead, t)) {
            WriteHeld(m, i, t.Stage(Frozen), OccupiedHold(m, i, *ahead));
            return;
        }
        instr.stage = instr.savedStage;
        instr.savedStage = 0;
        cur = instr.stage;
    }

    // C4: the instruction ahead is held in the very stage this one would enter.
    // A hold keeps a stage up to WB, so this one is in a stage before it.
    if (ahead != nullptr && IsHeld(*ahead, t) && ahead->savedStage == cur + 1) {
        instr.savedStage = instr.stage;
        instr.stage = static_cast<int16_t>(t.Stage(Frozen));
        WriteHeld(m, i, t.Stage(Frozen), OccupiedHold(m, i, *ahead));
        return;
    }

    // C5: nothing to wait for. Only C7 stalls, and only an instruction with
    // links, so this one is in a stage before the finished one.
    if (instr.deps.empty()) {
        ++instr.stage;
        WriteStage(m, i, instr.stage);
        return;
    }

    // C6: through the fetch stages into decode without a hazard check; an
    // instruction fetched in B of this step (stage 0) enters the first one.
    if (cur <= t.Stage(LastFetch)) {
        instr.stage = static_cast<int16_t>(cur + 1);
        WriteStage(m, i, instr.stage);
        return;
    }

    // C7: stall in decode ("A*") while an operand is not available.
    if (const DependencyLink* link = FirstUnsatisfiedLink(m, atStart, i, forwarding)) {
        if (cur != t.Stage(Stalled))
            instr.savedStage = static_cast<int16_t>(cur);
        instr.stage = static_cast<int16_t>(t.Stage(Stalled));
        WriteHeld(m, i, t.Stage(Stalled), RawHold(m, i, *link, forwarding));
        return;
    }

    // C8: advance; a stalled instruction leaves "A*" for the stage after the
    // one it was held in, and keeps that saved stage.
    if (instr.stage == t.Stage(Stalled))
        instr.stage = static_cast<int16_t>(instr.savedStage + 1);
    else
        ++instr.stage;
    WriteStage(m, i, instr.stage);
}

} // namespace

void StepClock(PipeMachine& machine, ForwardingKind forwarding) {
    // A. The hazard rules compare against the producers' stages of the previous cycle.
    const StageSnapshot atStart = TakeStageSnapshot(machine.store);

    // B. The next instruction, if any is left, is fetched with stage 0.
    FetchNext(machine.store, machine.run, machine.chart);

    // C. Front to back, so that C2 to C4 see the instruction ahead as already
    // moved in this cycle: a stall in decode freezes the instruction behind it
    // in the same cycle, and that puts off the fetch behind it. A put-off
    // fetch lowers issuedCount, which is read anew for every instruction and
    // so ends the pass at the instruction whose fetch was undone.
    // The rules read the stage numbering over and over; a copy of it that
    // nothing else can reach lets them keep it at hand while records change.
    const StageTables tables = machine.tables;
    PipeMachine m{machine.store, machine.run, machine.chart, tables};
    for (int i = 0; i < m.run.issuedCount; ++i)
        AdvanceInstruction(m, atStart, i, forwarding);
}

} // namespace tesmarin::varnel
