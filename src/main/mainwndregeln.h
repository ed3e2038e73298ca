#pragma once
// The rules of the main window that do not need the window: thumbnail layout and
// which actions are offered.

// Item height and columns of the thumbnail list.
class TThumbnailLayout {
public:
    TThumbnailLayout() = delete;
    static int Zeilenhoehe(bool aKlein) { return aKlein ? 89 : 170; }
    static int Spaltenbreite(bool aKlein) { return aKlein ? 144 : 288; }
    // Columns for a list aBreite pixels wide; 0 means an ordinary single-column list.
    static int Spalten(int aBreite, bool aKlein, bool aMehrspaltig)
    {
        if (!aMehrspaltig || aBreite <= 0)
            return 0;
        return aBreite / Spaltenbreite(aKlein);
    }
};

// What the actions depend on.
struct TAktionsLage {
    int Typ = 0;                // 0 branch page, 1 archive page
    bool BildGewaehlt = false;  // a thumbnail is selected
    int AnzahlFilialen = 0;
    int BilderDerAblage = 0;    // image count of the current archive
    bool UseImport = true;
    bool EintragVorhanden = true; // the page has a current branch or archive
};

// Enabling and visibility of the actions whose state changes.
struct TAktionsZustand {
    bool Edit = false;          // also acBildKopieren and acVorschauUC3S
    bool LoeschenSichtbar = false;
    bool ImportSichtbar = false;
    bool SendTo = false;
    bool Neu = true;            // needs a branch or archive to put the image in
    bool Ablage = true;         // acAblage and acExport work on the current branch
    bool DiaShow = true;

    static TAktionsZustand Aus(const TAktionsLage &aLage)
    {
        TAktionsZustand z;
        z.Edit = aLage.BildGewaehlt;
        z.LoeschenSichtbar = aLage.Typ == 0 && aLage.BildGewaehlt;
        z.ImportSichtbar = aLage.Typ == 0 && aLage.UseImport;
        z.SendTo = aLage.Typ == 1 ? aLage.BilderDerAblage > 0 : aLage.AnzahlFilialen > 0;
        // An empty list has no entry to work on.
        z.Neu = aLage.EintragVorhanden;
        z.Ablage = aLage.AnzahlFilialen > 0;
        z.DiaShow = aLage.AnzahlFilialen > 0;
        return z;
    }
};
