#pragma once
// The members of the casing records by the names the panel computation uses
// for them. The records (svilPann, infoOmega, the wall and module records,
// PannelliDim, infoCompStrut) keep their members by position; these
// accessors give each the name of its column or role, for reading and
// writing alike.

#include "offer/CasingRecords.h"
#include "offer/OfferRecords.h"

namespace pann {

// A wall panel (svilPann), by the OFFERTA_PANNELLI column that stores it.
template <class P> auto &x(P &p) { return p.d[0]; }              // net width
template <class P> auto &y(P &p) { return p.d[1]; }              // net height
template <class P> auto &area(P &p) { return p.d[2]; }           // m2 of the net sizes
template <class P> auto &posx(P &p) { return p.d[3]; }
template <class P> auto &posy(P &p) { return p.d[4]; }
template <class P> auto &posz(P &p) { return p.d[5]; }
template <class P> auto &lucex(P &p) { return p.d[6]; }          // gross width
template <class P> auto &lucey(P &p) { return p.d[7]; }          // gross height
template <class P> auto &bEmpty(P &p) { return p.f1; }           // the place is not closed by a panel
template <class P> auto &bSoloLamiera(P &p) { return p.f2; }
template <class P> auto &bDoor(P &p) { return p.s1; }            // 0 panel, 1 door, 2 door of the second kind
template <class P> auto &spessore(P &p) { return p.d9; }         // panel code
template <class P> auto &doorType(P &p) { return p.s[0]; }
template <class P> auto &nManiglie(P &p) { return p.s[1]; }
template <class P> auto &matInterno(P &p) { return p.s[2]; }
template <class P> auto &matEsterno(P &p) { return p.s[3]; }
template <class P> auto &isolamento(P &p) { return p.s[4]; }
template <class P> auto &inc(P &p) { return p.s[5]; }            // hinge side written by the sections
template <class P> auto &gruppo(P &p) { return p.s[6]; }
template <class P> auto &tipopannello(P &p) { return p.s[7]; }   // kind; on a sheet roof its position code
template <class P> auto &oblo(P &p) { return p.s[8]; }
template <class P> auto &micro(P &p) { return p.s[9]; }
template <class P> auto &codiceIsolante(P &p) { return p.s[10]; }
template <class P> auto &spessoreLamInterno(P &p) { return p.d10; }
template <class P> auto &spessoreLamEsterno(P &p) { return p.d11; }
template <class P> auto &codice(P &p) { return p.testo1; }
template <class P> auto &testo(P &p) { return p.testo2; }        // the article code of the panel lists
template <class P> auto &fattoreIsolante(P &p) { return p.d12; }
template <class P> auto &pesoLamEsterno(P &p) { return p.e[0]; }
template <class P> auto &pesoLamInterno(P &p) { return p.e[1]; }
template <class P> auto &pesoIsolante(P &p) { return p.e[2]; }
template <class P> auto &pesoPannello(P &p) { return p.e[3]; }
template <class P> auto &numeroTipo(P &p) { return p.v; }        // entry of the panel list by size
template <class P> auto &portaPronta(P &p) { return p.f6; }       // a door the section accepts stands here

} // namespace pann

namespace omega {

// An omega profile (infoOmega).
template <class O> auto &x(O &o) { return o.posXOmega; }
template <class O> auto &y(O &o) { return o.posYOmega; }
template <class O> auto &contatore(O &o) { return o.v6; }
template <class O> auto &pannelloA(O &o) { return o.v7; }      // panel left of or below the profile
template <class O> auto &pannelloB(O &o) { return o.v8; }      // panel right of or above it
template <class O> auto &senzaGioco(O &o) { return o.soloDivisione; }
template <class O> auto &salta(O &o) { return o.escludi; }
template <class O> auto &tipoOmega(O &o) { return o.tipoProfilo; }
template <class O> auto &lunghezzaNetta(O &o) { return o.d19; }
template <class O> auto &idProfilo(O &o) { return o.v21; }

} // namespace omega

namespace wall {

// A wall of a module (infoPareteSezione).
template <class W> auto &larghezza(W &w) { return w.d2; }       // first size
template <class W> auto &altezza(W &w) { return w.d3; }         // second size
template <class W> auto &modulo(W &w) { return w.v5; }          // module number, -1 new
template <class W> auto &tetto(W &w) { return w.flag12; }       // the roof wall of a sheet roof

} // namespace wall

namespace modulo {

// The per-module results of the panel computation and the structure bill,
// among the module's further values.
template <class M> auto &perimetroPannelli(M &m) { return m.valori66[0]; }
template <class M> auto &perimetroPorte(M &m) { return m.valori66[1]; }
template <class M> auto &perimetroPorte2(M &m) { return m.valori66[2]; }
template <class M> auto &pesoPannelli(M &m) { return m.valori66[3]; }
template <class M> auto &pesoProfili(M &m) { return m.valori66[4]; }
template <class M> auto &pesoBasamento(M &m) { return m.valori66[5]; }
template <class M> auto &pesoCopertura(M &m) { return m.valori66[6]; }
// The gap of the oversize split (the value after the forced panel code).
template <class M> auto &giocoSplit(M &m) { return m.valore34; }

} // namespace modulo

namespace voce {

// A panel-list entry (PannelliDim).
template <class E> auto &quantita(E &e) { return e.numero; }
template <class E> auto &testo(E &e) { return e.testo2; }
template <class E> auto &numeroTipo(E &e) { return e.intero; }
template <class E> auto &facce(E &e) { return e.etichette; }     // label, count, article code
template <class E> auto &pannelli(E &e) { return e.interi; }     // ids of the member panels

} // namespace voce

namespace riga {

// A bill line (infoCompStrut). On the unit's structure-component rows the
// price of the component is `importo`; on the module's bill lines
// `importo` holds the amount of the line and `prezzoUnitario` its unit price.
template <class R> auto &primoIntero(R &r) { return r.interi[0]; }
template <class R> auto &secondoIntero(R &r) { return r.interi[1]; }
template <class R> auto &campo16(R &r) { return r.flagRiga; }
template <class R> auto &idTesto(R &r) { return r.valore19; }

} // namespace riga
