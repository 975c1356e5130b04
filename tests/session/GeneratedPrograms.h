// Random valid programs of every shape the parser takes, over few registers so
// that dependencies of every kind are common: the programs the property tests
// of both machines run.
#pragma once

#include "model/ProgramStore.h"
#include "model/SimKind.h"

#include <random>
#include <string>
#include <vector>

namespace tesmarin::testing_support {

class ProgramGenerator {
public:
    ProgramGenerator(SimKind sim, unsigned seed) : m_sim(sim), m_rng(seed) {}

    /// 1 to 8 lines.
    std::vector<std::string> Program() {
        std::vector<std::string> lines;
        const int count = Pick(1, MaxInstructions);
        for (int k = 0; k < count; ++k)
            lines.push_back(m_sim == SimKind::Moskar ? MoskarLine() : VarnelLine());
        return lines;
    }

    /// A number from lo to hi, both included, from the same sequence.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

private:
    std::string R() { return "R" + std::to_string(Pick(0, 6)); }
    std::string D() { return "D" + std::to_string(Pick(0, 4)); }
    std::string Op() { return std::string(1, "+-*"[Pick(0, 2)]); }
    std::string Constant() { return std::to_string(Pick(0, 99)); }
    std::string Mem() {
        std::string base = R();
        std::string sign = Pick(0, 1) ? "+" : "-";
        return "MEM[" + base + sign + std::to_string(Pick(0, 16)) + "]";
    }
    /// dest <- a op b, each part drawn in order.
    std::string Binary(std::string dest, std::string a, std::string op, std::string b) {
        return dest + " <- " + a + " " + op + " " + b;
    }
    std::string Move(std::string dest, std::string src) { return dest + " <- " + src; }

    std::string MoskarLine() {
        switch (Pick(0, 11)) {
        case 0:
        case 1: {
            std::string dest = R(), a = R(), op = Op();
            return Binary(dest, a, op, R());
        }
        case 2: {
            std::string dest = R(), a = R(), op = Op();
            return Binary(dest, a, op, Constant());
        }
        case 3:
        case 4:
        case 5: {
            std::string dest = D(), a = D(), op = Op();
            return Binary(dest, a, op, D());
        }
        case 6: {
            std::string dest = D(), a = D(), op = Op();
            return Binary(dest, a, op, Constant());
        }
        case 7: {
            std::string dest = R();
            return Move(dest, Mem());
        }
        case 8: {
            std::string dest = Mem();
            return Move(dest, R());
        }
        case 9: {
            std::string dest = Mem();
            return Move(dest, D());
        }
        case 10: {
            if (Pick(0, 1)) {
                std::string dest = R();
                return Move(dest, R());
            }
            std::string dest = D();
            return Move(dest, D());
        }
        default: {
            std::string dest = Mem();
            return Move(dest, Mem());
        }
        }
    }

    /// Varnel has R registers only; loads and stores are as common as arithmetic.
    std::string VarnelLine() {
        switch (Pick(0, 6)) {
        case 0:
        case 1:
        case 2: {
            std::string dest = R(), a = R(), op = Op();
            return Binary(dest, a, op, R());
        }
        case 3: {
            std::string dest = R(), a = R(), op = Op();
            return Binary(dest, a, op, Constant());
        }
        case 4: {
            std::string dest = R();
            return Move(dest, Mem());
        }
        case 5: {
            std::string dest = Mem();
            return Move(dest, R());
        }
        default: {
            std::string dest = Mem();
            return Move(dest, Mem());
        }
        }
    }

    SimKind m_sim;
    std::mt19937 m_rng;
};

/// The program on one line, for a failure's trace.
inline std::string Listing(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "; ";
    return text;
}

} // namespace tesmarin::testing_support
