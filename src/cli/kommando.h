#pragma once
// Commands of lumadeck-cli. Each command lives in a file of its own and registers
// itself with a static TKommandoEintrag, so commands can be added without touching main.
#include <QStringList>
#include <QTextStream>
#include <functional>

struct TKommando {
    QString Name;
    QString Aufruf; // one line of usage, e.g. "render DOC.ftv FOLDER"
    // Arguments after the command name; output goes to aAus, errors to aFehler.
    std::function<int(const QStringList &aArgumente, QTextStream &aAus, QTextStream &aFehler)> Ausfuehren;
};

void RegistriereKommando(TKommando aKommando);
const std::vector<TKommando> &Kommandos();

struct TKommandoEintrag {
    explicit TKommandoEintrag(TKommando aKommando) { RegistriereKommando(std::move(aKommando)); }
};
