#include "HazardCheck.h"

#include <cstddef>
#include <string_view>

namespace tesmarin::moskar {
namespace {

bool IsHeld(const InstrRecord& instr) {
    return instr.stage == StalledStage || instr.stage == FrozenStage;
}

/// The log names instructions by their rows, as the chart does.
void WriteForwardLine(MoskarMachine& m, int producer, Latch source, int consumer, CellCode target) {
    m.chart.AddForwarding(ForwardEvent{
        .producer = static_cast<int8_t>(producer + 1),
        .source = source,
        .reader = static_cast<int8_t>(consumer + 1),
        .target = target,
    });
}

/// A read-after-write hold on `link`, the value to come through `via` once the
/// producer has reached `ready`.
HoldReason RawHold(const InstrRecord& producer, const DependencyLink& link, Latch via,
                   int16_t ready) {
    HoldReason why = HoldReason::Against(HoldKind::Raw, link.earlier);
    why.reg = link.operandIndex;
    why.via = LatchName(via);
    // A store reads its base register; the reader waits for the store to get
    // past the stage its value would count as ready in.
    if (producer.destKind == OperandKind::MemoryRef) {
        why.storeBase = true;
        why.stage = StageName(ready);
    }
    return why;
}

/// Read after write through an R register (a load's base register included).
/// The integer unit forwards from the EX/MEM latch, a load from MEM/WB, so the
/// reader waits only while the producer was before its ready stage last cycle.
bool IntegerRawPasses(MoskarMachine& m, int slot, InstrRecord& instr, int16_t stage,
                      const DependencyLink& link, const InstrRecord& producer) {
    const bool fromLoad = producer.kind == MemAccessKind::Memory;
    const int16_t ready = fromLoad ? MemoryStage : UnitEntryStage(producer);
    // A load's value, and any value two instructions back, is taken from MEM/WB.
    const int distance = slot - link.earlier;
    const Latch source = fromLoad || distance == 2 ? Latch::MemWb : Latch::ExMem;

    const int16_t producerAtStart = m.atStart[static_cast<std::size_t>(link.earlier)];
    if (producerAtStart < ready) {
        HoldStalled(instr, stage);
        m.hold = RawHold(producer, link, source, ready);
        return false;
    }

    // The forwarding shows while the value still sits in a pipeline latch:
    // the producer was before WB last cycle, or, two instructions back, in WB.
    const bool inLatch =
        producerAtStart < WriteBackStage ||
        (distance == 2 && producerAtStart == WriteBackStage && ready != MemoryStage);
    const bool readerAtExecute =
        instr.stage == ExecuteStage || (IsHeld(instr) && instr.savedStage == DecodeStage);
    if (inLatch && readerAtExecute)
        WriteForwardLine(m, link.earlier, source, slot, CellCode::Execute);
    return true;
}

/// Read after write through a D register, produced by the multiplier or the
/// adder. The value can be taken once the producer has entered MEM; an adder
/// reader or a store right behind it takes it from the unit's last latch, and
/// that forwarding is logged once per link and run.
bool FloatRawPasses(MoskarMachine& m, int slot, InstrRecord& instr, int16_t stage,
                    DependencyLink& link, const InstrRecord& producer) {
    int16_t ready = LastAddStage;
    Latch source = Latch::A3Mem;
    if (producer.kind == MemAccessKind::Memory) {
        ready = MemoryStage;
        source = Latch::MemWb;
    } else if (UnitEntryStage(producer) == FirstMulStage) {
        ready = LastMulStage;
        source = Latch::M6Mem;
    }

    if (ProducerProgress(producer, ready) <= 0) {
        // A store needs the value only in MEM: it may pass ID and wait in EX.
        if (instr.operation == InstrKind::Store && instr.stage <= DecodeStage)
            return true;
        HoldStalled(instr, stage);
        m.hold = RawHold(producer, link, source, ready);
        return false;
    }

    if (slot - link.earlier != 1 || link.forwardLogged)
        return true;
    if (instr.operation == InstrKind::Add || instr.operation == InstrKind::Sub) {
        instr.stage = FirstAddStage;
        WriteForwardLine(m, link.earlier, source, slot, CellCode::A0);
        link.forwardLogged = true;
    } else if (instr.operation == InstrKind::Store) {
        instr.stage = MemoryStage;
        instr.savedStage = ExecuteStage;
        WriteForwardLine(m, link.earlier, source, slot, CellCode::Memory);
        link.forwardLogged = true;
    }
    return true;
}

/// Write after read: before its write-back, a writer waits for an earlier
/// reader in the integer unit that has not yet left EX. Readers in the
/// multiplier or the adder took their operands long before.
bool WarPasses(MoskarMachine& m, InstrRecord& writer, int16_t stage, const DependencyLink& link,
               const InstrRecord& reader) {
    if (stage != WriteBackStage)
        return true;
    if (UnitEntryStage(reader) == ExecuteStage && reader.stage < MemoryStage) {
        HoldStalled(writer, stage);
        m.hold = HoldReason::Against(HoldKind::War, link.earlier);
        m.hold.reg = writer.destIndex;
        return false;
    }
    return true;
}

/// Write after write: at the last stage of its unit, a writer waits in "F*"
/// while the earlier writer of the same register has not yet reached MEM.
bool WawPasses(MoskarMachine& m, InstrRecord& later, int16_t stage, const DependencyLink& link,
               const InstrRecord& writer) {
    if (stage != ExecuteStage && stage != LastMulStage && stage != LastAddStage)
        return true;
    const int16_t at = IsHeld(writer) ? writer.savedStage : writer.stage;
    const bool beforeMemory = at < MemoryStage || (at >= FirstMulStage && at <= LastAddStage);
    if (beforeMemory) {
        HoldFrozen(later, stage);
        m.hold = HoldReason::Against(HoldKind::Waw, link.earlier);
        m.hold.reg = later.destIndex;
        return false;
    }
    return true;
}

} // namespace

void HoldStalled(InstrRecord& instr, int16_t stage) {
    if (stage != StalledStage)
        instr.savedStage = stage;
    instr.stage = StalledStage;
}

int16_t ProducerProgress(const InstrRecord& producer, int16_t ready) {
    const int16_t s = producer.stage;
    const int16_t unit = UnitEntryStage(producer);
    if (unit == ExecuteStage)
        return static_cast<int16_t>(s - ready);
    if (s == MemoryStage || s == WriteBackStage || s == FinishedStage)
        return 1;
    const int16_t lastStage = unit == FirstMulStage ? LastMulStage : LastAddStage;
    return s == lastStage ? 0 : -1;
}

bool CheckLinks(MoskarMachine& m, int slot, InstrRecord& instr, int16_t stage) {
    // Links in list order; the first that refuses ends the check, so a later
    // link is not looked at, while lines of earlier links stay written.
    const InstrRecord* const records = m.store.slots.data();
    for (DependencyLink& link : instr.deps) {
        const InstrRecord& earlier = records[link.earlier];
        bool passes = true;
        if (link.depKind == DepKind::Raw && link.operandKind == OperandKind::IntRegister)
            passes = IntegerRawPasses(m, slot, instr, stage, link, earlier);
        else if (link.depKind == DepKind::Raw && link.operandKind == OperandKind::FloatRegister)
            passes = FloatRawPasses(m, slot, instr, stage, link, earlier);
        else if (link.depKind == DepKind::War)
            passes = WarPasses(m, instr, stage, link, earlier);
        else if (link.depKind == DepKind::Waw)
            passes = WawPasses(m, instr, stage, link, earlier);
        if (!passes)
            return false;
    }
    return true;
}

} // namespace tesmarin::moskar
