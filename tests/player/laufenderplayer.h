#pragma once
// The real player as a separate process in a stick's login folder, printing what it
// shows; the tests read that output to follow it.
#include "pruefpfade.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

class TLaufenderPlayer {
public:
    ~TLaufenderPlayer() { Beende(); }

    // Starts Lumadeck_Diashow offscreen in aLoginOrdner (its marker folder).
    bool Starte(const QString &aLoginOrdner, const QStringList &aArgumente)
    {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("QT_QPA_PLATFORM", "offscreen");
        umgebung.insert("QT_LOGGING_RULES", "lumadeck.diashow.info=true");
        fProzess.setProcessEnvironment(umgebung);
        fProzess.setWorkingDirectory(aLoginOrdner);
        fProzess.start(QStringLiteral(LUMADECK_BIN_DIR "/Lumadeck_Diashow"), aArgumente);
        return fProzess.waitForStarted(10000);
    }

    bool Laeuft() const { return fProzess.state() == QProcess::Running; }
    QString Fehler() const { return fProzess.errorString(); }

    // What the player printed since the last call.
    QString Neues() { return QString::fromUtf8(fProzess.readAllStandardError()); }

    // Waits until the player printed a line matching aMuster; returns all it printed meanwhile.
    QString WarteAuf(const QRegularExpression &aMuster, int aMs)
    {
        QString gesammelt;
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < aMs) {
            fProzess.waitForReadyRead(200);
            gesammelt += Neues();
            if (aMuster.match(gesammelt).hasMatch() || !Laeuft())
                break;
        }
        return gesammelt;
    }

    void Beende()
    {
        if (fProzess.state() != QProcess::NotRunning) {
            fProzess.kill();
            fProzess.waitForFinished(5000);
        }
    }

private:
    QProcess fProzess;
};
