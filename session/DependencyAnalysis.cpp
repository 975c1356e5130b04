#include "DependencyAnalysis.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tesmarin {
namespace {

static_assert(MaxInstructions <= 9, "an instruction's number is one digit");

/// The dependency memo being written: one line per instruction, "i%d " and
/// then an entry " RAW(i%d) " or its kin per dependency found. Built in place
/// and copied into the memo's strings once, at the end.
class MemoLines {
public:
    explicit MemoLines(int count) : m_count(count) {
        for (int k = 0; k < count; ++k) {
            Line& line = m_lines[static_cast<std::size_t>(k)];
            line.text[0] = 'i';
            line.text[1] = static_cast<char>('1' + k);
            line.text[2] = ' ';
            line.length = 3;
        }
    }

    void Add(int j, std::string_view kind, int earlierSlot) {
        Line& line = m_lines[static_cast<std::size_t>(j)];
        char* at = line.text.data() + line.length;
        at[0] = ' ';
        at[1] = kind[0];
        at[2] = kind[1];
        at[3] = kind[2];
        at[4] = '(';
        at[5] = 'i';
        at[6] = static_cast<char>('1' + earlierSlot);
        at[7] = ')';
        at[8] = ' ';
        line.length += EntryLength;
    }

    /// The lines into `lines`, whose strings keep their room.
    void WriteTo(std::vector<std::string>& lines) const {
        lines.resize(static_cast<std::size_t>(m_count));
        for (std::size_t k = 0; k < lines.size(); ++k)
            lines[k].assign(m_lines[k].text.data(), m_lines[k].length);
    }

private:
    static constexpr std::size_t EntryLength = 9;
    /// At most a read-after-write, a write-after-read and one more entry per
    /// earlier instruction: the three passes each add one per pair at most.
    static constexpr std::size_t LineRoom =
        3 + 3 * static_cast<std::size_t>(MaxInstructions - 1) * EntryLength;
    struct Line {
        std::array<char, LineRoom> text;
        std::size_t length;
    };
    std::array<Line, MaxInstructions> m_lines;
    int m_count;
};

/// An entry of line j, if the memo is being written.
void AppendEntry(MemoLines* memo, int j, std::string_view kind, int earlierSlot) {
    if (memo != nullptr)
        memo->Add(j, kind, earlierSlot);
}

bool IsStore(const InstrRecord& r) {
    return r.destKind == OperandKind::MemoryRef;
}

/// Later instruction c reads what earlier instruction p writes. A store's
/// destination field holds its base register, which it reads rather than
/// writes; that is only guarded for the first source.
bool ReadsAfterWrite(const InstrRecord& p, const InstrRecord& c) {
    return (p.destIndex == c.src1Index && !IsStore(p)) || p.destIndex == c.src2Index;
}

/// Later instruction c writes what earlier instruction p reads.
bool WritesAfterRead(const InstrRecord& p, const InstrRecord& c) {
    return (c.destIndex == p.src1Index && !IsStore(c)) || c.destIndex == p.src2Index;
}

bool HasRawOn(const DependencyList& deps, int16_t registerIndex) {
    return std::any_of(deps.begin(), deps.end(), [&](const DependencyLink& link) {
        return link.depKind == DepKind::Raw && link.operandIndex == registerIndex;
    });
}

DependencyLink RawLink(SimKind sim, const InstrRecord& p, const InstrRecord& c, int earlierSlot) {
    DependencyLink link{.depKind = DepKind::Raw};
    link.earlier = static_cast<int16_t>(earlierSlot);
    if (p.destIndex == c.src2Index) {
        link.operandKind = c.src2Kind;
        link.operandIndex = c.src2Index;
        link.operandNo = 2;
    } else if (sim == SimKind::Moskar && c.src1Kind == OperandKind::MemoryRef) {
        // A load reads its base register, an integer register.
        link.operandKind = OperandKind::IntRegister;
        link.operandIndex = p.destIndex;
        link.operandNo = 1;
    } else {
        link.operandKind = c.src1Kind;
        link.operandIndex = c.src1Index;
        link.operandNo = 1;
    }
    return link;
}

DependencyLink PlainLink(DepKind depKind, int earlierSlot) {
    return DependencyLink{.depKind = depKind, .earlier = static_cast<int16_t>(earlierSlot)};
}

/// Earlier slots of j in the machine's visiting order: Varnel from the
/// earliest, Moskar from the nearest.
template <SimKind Sim, typename Visit> void ForEachEarlier(int j, Visit visit) {
    if constexpr (Sim == SimKind::Moskar) {
        for (int i = j - 1; i >= 0; --i)
            if (!visit(i))
                return;
    } else {
        for (int i = 0; i < j; ++i)
            if (!visit(i))
                return;
    }
}

} // namespace

void FreeDependencyLists(ProgramStore& store) {
    for (auto& slot : store.slots)
        slot.deps.clear();
}

namespace {

/// The link lists of machine Sim, into linksOf(k) for slot k (the records'
/// own lists or a scratch array) and, unless `memoLines` is null, the memo's entries.
template <SimKind Sim, typename LinksOf>
void BuildLinks(const ProgramStore& store, LinksOf linksOf, MemoLines* memoLines) {
    const int n = store.instrCount;
    const SimKind sim = Sim;
    auto slot = [&](int k) -> const InstrRecord& { return store.Slot(k); };
    constexpr bool moskar = Sim == SimKind::Moskar;

    // An instruction's links and memo line depend on nothing but the earlier
    // instructions' operands and its own links so far, so its three passes
    // (read after write, write after read, write after write) are made
    // together, in that order, and each instruction's list comes out as if
    // every pass had gone over the whole program first.
    for (int j = n - 1; j >= 1; --j) {
        const InstrRecord& c = slot(j);
        DependencyList& deps = linksOf(j);
        ForEachEarlier<Sim>(j, [&](int i) {
            const InstrRecord& p = slot(i);
            if (!ReadsAfterWrite(p, c))
                return true;
            // Moskar reports each source register once, against its nearest writer.
            if (moskar && HasRawOn(deps, p.destIndex))
                return true;
            AppendEntry(memoLines, j, "RAW", i);
            deps.push_back(RawLink(sim, p, c, i));
            return true;
        });

        ForEachEarlier<Sim>(j, [&](int i) {
            if (!WritesAfterRead(slot(i), c))
                return true;
            AppendEntry(memoLines, j, "WAR", i);
            if (moskar)
                deps.push_back(PlainLink(DepKind::War, i));
            return true;
        });

        ForEachEarlier<Sim>(j, [&](int i) {
            const InstrRecord& p = slot(i);
            if (p.destIndex != c.destIndex)
                return true;
            if (!moskar) {
                // A store's destination field is its base register, which it
                // reads: the clash is a write after read.
                bool read = IsStore(p) || IsStore(c);
                AppendEntry(memoLines, j, read ? "WAR" : "WAW", i);
                return false;
            }
            if (IsStore(p) || IsStore(c))
                return true;
            AppendEntry(memoLines, j, "WAW", i);
            deps.push_back(PlainLink(DepKind::Waw, i));
            return false;
        });
    }
}

/// The link lists, into linksOf(k), and unless `memo` is null the memo's entries.
template <typename LinksOf>
void Build(SimKind sim, const ProgramStore& store, LinksOf linksOf, MemoLines* memo) {
    switch (sim) {
    case SimKind::Varnel:
        BuildLinks<SimKind::Varnel>(store, linksOf, memo);
        break;
    case SimKind::Moskar:
        BuildLinks<SimKind::Moskar>(store, linksOf, memo);
        break;
    }
}

/// Each record's own link list.
struct RecordLinks {
    ProgramStore& store;
    DependencyList& operator()(int k) const { return store.Slot(k).deps; }
};

} // namespace

std::vector<std::string> AnalyzeDependencies(SimKind sim, ProgramStore& store, RunState& run) {
    std::vector<std::string> lines;
    AnalyzeDependencies(sim, store, run, lines);
    return lines;
}

void AnalyzeDependencies(SimKind sim, ProgramStore& store, RunState& run,
                         std::vector<std::string>& lines) {
    FreeDependencyLists(store);
    MemoLines memo(store.instrCount);
    Build(sim, store, RecordLinks{store}, &memo);
    memo.WriteTo(lines);
    run.depsReady = true;
}

void BuildDependencyLinks(SimKind sim, ProgramStore& store, RunState& run) {
    FreeDependencyLists(store);
    Build(sim, store, RecordLinks{store}, nullptr);
    run.depsReady = true;
}

void WriteDependencyMemo(SimKind sim, const ProgramStore& store, std::vector<std::string>& lines) {
    // The same passes over the same operands, with lists of their own: the
    // records' links, and what a run has marked in them, stay untouched.
    std::array<DependencyList, MaxInstructions> scratch;
    MemoLines memo(store.instrCount);
    Build(
        sim, store, [&](int k) -> DependencyList& { return scratch[static_cast<std::size_t>(k)]; },
        &memo);
    memo.WriteTo(lines);
}

} // namespace tesmarin
