#pragma once
// The records of the ROEN EST coil library ("REcalc"): DLLv5 takes the named
// inputs and fills the named outputs of a water coil (0 = answered); Price
// gives the price of a model designation (-666 a coil the price list does
// not hold, any other negative value an error).

namespace recalc {

struct Input {
    int HCEC = 1;                 // 2 cooling, 1 heating, 4 direct expansion
    int GEOMETRIA__RE = 2;        // 2 S22-10, 3 S30.12
    int TUBI__RE = 1;
    int PASSO__RE = 6;            // position in the pitch list (1-16)
    double PASSO_LIBERO__RE = 0.0;
    int ALETTE__RE = 1;
    int ALETTE_Xoption__RE = 0;
    int FLUIDO__RE = 1;           // 1 water, 2 and 3 glycol mixtures
    double FLUIDO_bis__RE = 0.0;  // glycol %
    int COLLETTORE__RE = 2;
    int COLLETTORE_dd__RE = -1;
    int CIRCUITI__RE = 1;         // 3: circuits fixed (CIRCUITI)
    int TUBI_SALTATI__RE = 0;
    double MAX_dp1_UNO__RE = 0.0; // largest water pressure drop, Pa
    double ALTEZZA_slm__RE = 0.0, FATTORE_SPORCAMENTO__RE = 0.0, FATTORE_SICUREZZA__RE = 0.0;
    double PORTATA2 = 0.0;        // air, m³/s per coil
    double VELOCITA2 = 2.5;
    double T2IN = 0.0;
    double UMIDITA2IN = 0.0;      // fraction
    double T2OUT = 0.0;           // outlet air asked, °C (0: not asked)
    double T1IN = 0.0;
    double T1OU = 0.0;            // water outlet, °C (0: the flow is given)
    double PORTATA1 = 0.0;        // water flow, l/h
    double POTENZA = 0.0;         // capacity asked, W
    double LUNGHEZZA = 0.0, SALTEZZA1 = 0.0;   // finned length and height, mm
    double RANGHI = 0.0;          // rows asked
    double CIRCUITI = 0.0;        // circuits when fixed
    int inverse = 1;
    int null15 = 0;
    double COLLETTORE_LT3 = 0.0, AUX_1 = 0.0, AUX_3 = 2.0, AUX_5 = 0.0, AUX_6 = 0.0, AUX_7 = 0.0, AUX_8 = 0.0;
    int timeOutMilliSeconds = 10000;
    // Direct-expansion coils (HCEC 4; FLUIDO__RE the refrigerant code:
    // 4 R22, 6 R134a, 8 R404A, 9 R407C, 10 R410A, 11 R507A): the superheat
    // as the program sends it (superheat less the evaporating temperature;
    // the library adds the evaporating temperature back), the liquid
    // temperature (condensing less subcooling), the evaporating and the
    // condensing temperature, the sensible-ratio option.
    double SURRISC_RE = 0.0, TLIQUIDO_RE = 0.0, TEVAP_RE = 0.0, TCOND_RE = 0.0, SHF_RE = 0.0;
    // The stacked coils of the section: the air and the duty asked are
    // shared, the answer is the section's (capacities, flows, the stack's
    // finned height), the weight one coil's.
    int COILS_RE = 1;
};

// A direct-expansion answer: _PORTATA1_kg_s the refrigerant evaporated,
// _VELOCITA1 the suction vapour velocity, _CADUTA_PRESS1 the refrigerant
// pressure drop (Pa), _T1OUT the suction temperature.
struct Output {
    double PORTATA2 = 0, _VELOCITA2 = 0, _T2IN = 0, _UMIDITA2IN = 0, _T2OUT = 0, _UMIDITA2OUT = 0,
           _CADUTA_PRESS2 = 0, _SHF = 0, _CONT_H2O = 0, _T1IN = 0, _T1OUT = 0, _PORTATA1 = 0, _VELOCITA1 = 0,
           _CADUTA_PRESS1 = 0, _RESA_NOM = 0, _RESA_MAX = 0, _LUNGHEZZA = 0, _ALTEZZA = 0, _RANGHI = 0,
           _CIRCUITI = 0, _SUPERFICIE1 = 0, _SUPERFICIE2 = 0, _VOLUME = 0, _PESO = 0, _PRESSIONE_ATM = 0,
           _CADUTA_PRESS1_COL = 0, _PORTATA2_kg_s = 0, _PORTATA1_kg_s = 0, _CONT_H2O_IN = 0, _CONT_H2O_OUT = 0,
           _TITOLO1 = 0, PRESSIONE1_Tec = 0;
    char text1[128] = {};
    char model[128] = {};         // the model designation
    int note = 0;                 // 1: the page shows its note
    double spare[6] = {};
};

using Dllv5Fn = int (*)(const Input *, Output *);
using PriceFn = double (*)(int, const char *model, int, const char *material, int, int, int, char *text,
                           double *value);

} // namespace recalc
