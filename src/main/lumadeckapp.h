#pragma once
// The application. Errors are shown where our handlers catch them (Fehlergrenze);
// notify only logs an exception that slipped past them.
#include <QApplication>

class TLumadeckApp : public QApplication {
    Q_OBJECT
public:
    TLumadeckApp(int &argc, char **argv);
    bool notify(QObject *aEmpfaenger, QEvent *aEvent) override;

    // Shows the text of an error that no operation caught.
    static void ZeigeFehler(const QString &aText);
    // Loads Qt's German texts ("Ja", "Nein", "Abbrechen") when they are installed.
    void LadeUebersetzung();
};
