#pragma once
// The font list of the dialogs: the installed font families by their plain names,
// sorted, each drawn in its own font at 10 points in rows of 18 pixels. A font that is
// not installed becomes an entry of its own, marked with the font drawn in its place,
// so its name is kept; a name with a foundry suffix selects its plain family.
#include <QComboBox>

class TSchriftListe : public QComboBox {
    Q_OBJECT
public:
    explicit TSchriftListe(QWidget *aEltern = nullptr);

    // Selects the entry of that family (an empty name selects none).
    void setSchriftname(const QString &aName);
    // The selected family name, or aBisher when no entry is selected.
    QString Schriftname(const QString &aBisher) const;

    static constexpr int Zeilenhoehe = 18;
    // Height of the closed box: "Äyg" in that font at 10 points, at least 18 pixels.
    static int BoxHoehe(const QString &aSchrift);

private:
    // Marks the entry of a font that is not installed.
    static constexpr int ErsatzRolle = Qt::UserRole + 1;
};
