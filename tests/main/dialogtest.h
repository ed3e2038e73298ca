#pragma once
// Helpers of the dialog tests: the branches and archives of Einstell by name, and
// acting on a modal dialog once it shows.
#include "einstell.h"
#include "main/testhome.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace dialogtest {

inline TFiliale *Filiale(const QString &aName)
{
    for (auto &f : Einstell->Filialen()->Filialen())
        if (f->Bezeichnung() == aName)
            return f.get();
    return nullptr;
}

inline TAblage *Ablage(const QString &aName)
{
    for (auto &a : Einstell->Ablagen()->Ablagen())
        if (a->Name() == aName)
            return a.get();
    return nullptr;
}

// A program folder with these branches and archives, and Einstell on it for the
// life of the object.
class TTestHome {
public:
    TTestHome(const QList<testhome::TFilialDef> &aFilialen, const QList<testhome::TFilialDef> &aAblagen = {},
              const QList<QPair<QString, QString>> &aMain = {})
    {
        testhome::Baue(fOrdner.path(), aFilialen, aAblagen, aMain);
        Einstell = new TEinstell();
    }
    ~TTestHome()
    {
        delete Einstell;
        Einstell = nullptr;
        SetzeProgrammOrdner(QString());
    }
    QString Pfad(const QString &aName) const { return fOrdner.filePath(aName); }

private:
    QTemporaryDir fOrdner;
};

// Runs aAktion on the next modal dialog of type T once it is shown.
template<typename T> void BeimNaechstenDialog(std::function<void(T *)> aAktion)
{
    QTimer::singleShot(0, [aAktion] {
        T *dlg = nullptr;
        QTRY_VERIFY((dlg = qobject_cast<T *>(QApplication::activeModalWidget())) != nullptr);
        aAktion(dlg);
    });
}

} // namespace dialogtest
