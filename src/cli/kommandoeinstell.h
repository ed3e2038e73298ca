#pragma once
// The settings of the program folder for the length of one command (--home has
// been taken by main): the global Einstell points to them while this lives, and
// to nothing once the command returns.
#include "einstell.h"

#include <memory>

class TKommandoEinstell {
public:
    TKommandoEinstell() : fEinstell(std::make_unique<TEinstell>()) { Einstell = fEinstell.get(); }
    ~TKommandoEinstell() { Einstell = nullptr; }
    TKommandoEinstell(const TKommandoEinstell &) = delete;
    TKommandoEinstell &operator=(const TKommandoEinstell &) = delete;

private:
    std::unique_ptr<TEinstell> fEinstell;
};
