// What happens to a document save's answer, and what the person does next: the cases
// every lost-answer test of a save walks, on the LAN and through the relay alike.
#pragma once

#include <string>

namespace kasus_terputus {

enum class Putus { setelah_commit, sebelum_commit, terlambat };
enum class Lalu { sama, diubah, form_baru };

struct Kasus {
    Putus putus;
    Lalu lalu;
};

// Lost after the server stored it or before, each followed by the three ways a person
// goes on; an answer that comes late is waited for, so only the save itself follows.
inline constexpr Kasus kSemua[] = {{Putus::setelah_commit, Lalu::sama},     {Putus::setelah_commit, Lalu::diubah},
                                   {Putus::setelah_commit, Lalu::form_baru}, {Putus::sebelum_commit, Lalu::sama},
                                   {Putus::sebelum_commit, Lalu::diubah},    {Putus::sebelum_commit, Lalu::form_baru},
                                   {Putus::terlambat, Lalu::sama}};

// The case as a trace names it: ", lost after its commit, saved again".
inline std::string nama(const Kasus &k) {
    static const char *putus[] = {", lost after its commit", ", lost before it", ", answered late"};
    static const char *lalu[] = {", saved again", ", changed and saved", ", left and entered on a new form"};
    return std::string(putus[int(k.putus)]) + (k.putus == Putus::terlambat ? "" : lalu[int(k.lalu)]);
}

}  // namespace kasus_terputus
