#pragma once
// What the user must be told by code that has no window of its own. The program
// installs a melder that shows message boxes; tests install one that records.
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

enum class TMeldungsArt { Fehler, Warnung, Information };

class TMelder {
public:
    virtual ~TMelder() = default;
    virtual void Melde(TMeldungsArt aArt, const QString &aText) = 0;
};

// Installs aMelder (not owned; nullptr restores the default, which writes to stderr).
void SetzeMelder(TMelder *aMelder);
void Melde(TMeldungsArt aArt, const QString &aText);
inline void MeldeFehler(const QString &aText) { Melde(TMeldungsArt::Fehler, aText); }

// Shows the text of an exception that ended a step (nullptr: of an unknown one);
// should that fail as well, the text goes to stderr.
void MeldeAbgebrochen(const char *aText) noexcept;

// The general error display. Every slot, event handler and timer callback of ours
// runs its work through it: an exception ends that one step and its text is shown
// as an error; it never unwinds into Qt, whose frames cannot pass it on safely.
// False when the step failed.
template <class F>
bool Fehlergrenze(F &&aSchritt) noexcept
{
    try {
        std::forward<F>(aSchritt)();
        return true;
    } catch (const std::exception &e) {
        MeldeAbgebrochen(e.what());
    } catch (...) {
        MeldeAbgebrochen(nullptr);
    }
    return false;
}

// Runs aSchritt with the signal's arguments when it takes them, else without.
template <class F, class... A>
void RufeMitFehlergrenze(const F &aSchritt, const A &...aArgumente)
{
    Fehlergrenze([&] {
        if constexpr (std::is_invocable_v<const F &, const A &...>)
            std::invoke(aSchritt, aArgumente...);
        else
            std::invoke(aSchritt);
    });
}

// aSchritt as a slot that runs through the general error display, for connect():
// connect(knopf, &QPushButton::clicked, this, MitFehlergrenze([this] { Speichere(); }));
// The signal's arguments are passed on when aSchritt takes them.
template <class F>
auto MitFehlergrenze(F aSchritt)
{
    // Constrained, so that Qt can tell how many of the signal's arguments it takes.
    return [schritt = std::move(aSchritt)](const auto &...aArgumente)
               requires std::is_invocable_v<const F &, decltype(aArgumente)...> || std::is_invocable_v<const F &>
    { RufeMitFehlergrenze(schritt, aArgumente...); };
}

// The same for a method of aObjekt: MitFehlergrenze(this, &TFenster::Speichere).
template <class O, class M>
auto MitFehlergrenze(O *aObjekt, M aMethode)
{
    return MitFehlergrenze(std::bind_front(aMethode, aObjekt));
}
