// The chosen fan's dimensions: from its model code in the dimension table or
// the GEBHARDT fan table (which also holds ZIEHL ABEGG and PUNKER fans), else
// from the program's own tables by the fan's size; the AT range's length and
// height by the outlet's direction, and the plug fan's outlet and clearances.

#include "sections/fans/VentMandata.h"

#include "core/DBCmdBase.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "sections/fans/FanCatalogue.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// AT table: size and 25 values (length, height, outlet width, mount width,
// outlet height, -, weight, four shaft diameters, the seven AT dimensions,
// twin width, shaft position x and y, the twin arrangement's mount width and
// base, base length, hole spacing).
struct FanAtRow {
    // The lookup key, compared for equality and never rounded to a neighbour. It isn't unique over
    // the table: 280 stands in both blocks, so the place where a search starts decides which of
    // the two rows is taken.
    int size;
    // SetDimTabella copies these values by position, so their order is part of the contract.
    // AdjustDimToOutlet comes back to d[0] and d[1] through INDICETAB, because LHORZ and ALTVENT
    // may have been overwritten by then.
    int d[25];
};
// Housed-fan table: kind, size and 10 values.
struct FanHousedRow {
    // SetDimTabella picks the kind from TIPOPALE and SERIE and falls back to 1. A row is found
    // only when kind and size both match.
    int kind;
    int size;
    // Several fields are differences of two columns: e[1] - e[2] gives QUOTAF, e[7] - e[3] gives
    // Q1, and e[1] - e[4] and e[7] - e[5] give the shaft's distances QUOTAVENT1 and QUOTAVENT10.
    // Changing one column therefore moves more than one dimension.
    int e[10];
};
// COMEFRI housed fans: kind, size, length, height, outlet width, base, outlet height, shaft.
struct FanComefriRow {
    int kind;
    int size;
    // These are doubles, but the length, the base and the shafts are cut to int when SetDimTabella
    // takes them over.
    double k[6];
};
// Plug-fan table: wheel size, A, B, B2, C, H, H2, D (mm).
struct PlugRow {
    int size;
    // Series 2 of the ZIEHL ABEGG and EBM-PAPST fans takes B2 and H2 (w[2] and w[5]), the other
    // series B and H (w[1] and w[4]). C, in w[3], goes to QUOTAVENT6 for both.
    int w[7];
};

// Two blocks share this table. Rows 0 to 18 run from 178 to 1016, and the second block starts at
// row 19 with size 198. GEBHARDT searches begin at that row and NICOTRA searches at 0, so adding
// or removing a row in the first block means changing the 19 in SetDimTabella as well.
const FanAtRow kFanAtTable[40] = {
    {178, {284, 292, 209, 306, 187, 0, 5, 20, 20, 0, 0, 15, 17, 298, 317, 6, 6, 0, 165, 147, 182, 726, 583, 254, 232}},
    {200, {319, 328, 234, 343, 210, 0, 5, 20, 20, 0, 0, 17, 19, 335, 357, 6, 6, 0, 186, 165, 205, 816, 655, 285, 261}},
    {229, {365, 376, 268, 393, 241, 0, 7, 20, 20, 0, 0, 20, 22, 384, 408, 6, 6, 0, 213, 189, 235, 935, 749, 326, 298}},
    {254, {405, 417, 298, 436, 267, 0, 9, 25, 25, 0, 0, 22, 24, 426, 453, 7, 7, 0, 236, 209, 260, 1037, 831, 362, 331}},
    {280, {447, 460, 328, 481, 294, 0, 11, 25, 25, 0, 0, 24, 27, 469, 499, 7, 7, 0, 260, 231, 287, 1143, 916, 399, 365}},
    {305, {487, 501, 357, 524, 320, 0, 13, 25, 25, 0, 0, 26, 29, 511, 544, 7, 7, 0, 283, 251, 313, 1245, 998, 434, 397}},
    {330, {527, 542, 387, 567, 347, 0, 15, 25, 25, 0, 0, 28, 32, 553, 588, 8, 8, 0, 307, 272, 338, 1347, 1080, 470, 430}},
    {356, {568, 584, 417, 611, 374, 0, 18, 25, 25, 0, 0, 31, 34, 597, 635, 8, 8, 0, 331, 293, 365, 1453, 1165, 507, 464}},
    {381, {608, 625, 446, 654, 400, 0, 21, 25, 25, 0, 0, 33, 37, 639, 679, 8, 8, 0, 354, 314, 391, 1555, 1247, 543, 496}},
    {406, {648, 666, 476, 697, 427, 0, 24, 30, 30, 35, 35, 35, 39, 681, 724, 9, 9, 0, 377, 334, 416, 1657, 1329, 578, 529}},
    {457, {729, 750, 535, 785, 480, 0, 31, 30, 30, 35, 35, 39, 44, 766, 815, 9, 9, 0, 425, 376, 469, 1865, 1496, 651, 595}},
    {508, {811, 834, 595, 872, 534, 0, 40, 30, 30, 35, 35, 44, 49, 852, 906, 10, 10, 0, 472, 418, 521, 2073, 1663, 724, 662}},
    {559, {892, 918, 655, 960, 587, 0, 49, 30, 30, 35, 35, 48, 54, 937, 997, 10, 10, 0, 519, 460, 573, 2281, 1829, 796, 728}},
    {610, {974, 1001, 715, 1047, 641, 0, 59, 35, 35, 40, 40, 52, 59, 1023, 1088, 11, 11, 0, 567, 502, 625, 2489, 1996, 869, 795}},
    {635, {1013, 1042, 744, 1090, 667, 0, 65, 35, 35, 40, 40, 55, 61, 1065, 1132, 11, 11, 0, 590, 523, 651, 2591, 2078, 904, 827}},
    {711, {1135, 1167, 833, 1221, 747, 0, 83, 35, 35, 40, 40, 61, 68, 1192, 1268, 11, 11, 0, 661, 585, 729, 2901, 2327, 1013, 926}},
    {762, {1216, 1251, 893, 1308, 800, 0, 97, 35, 35, 40, 40, 65, 73, 1278, 1359, 12, 12, 0, 708, 627, 781, 3110, 2494, 1085, 993}},
    {889, {1419, 1459, 1042, 1527, 934, 0, 136, 40, 40, 45, 45, 76, 85, 1491, 1585, 13, 13, 0, 826, 732, 911, 3628, 2909, 1266, 1158}},
    {1016, {1621, 1668, 1190, 1745, 1067, 0, 183, 40, 40, 45, 45, 87, 97, 1704, 1811, 14, 14, 0, 944, 836, 1042, 4146, 3325, 1447, 1324}},
    {198, {316, 325, 232, 340, 208, 0, 5, 20, 20, 0, 0, 17, 19, 332, 353, 6, 6, 0, 184, 163, 203, 808, 648, 282, 258}},
    {225, {359, 369, 264, 386, 236, 0, 7, 20, 20, 0, 0, 19, 22, 377, 401, 6, 6, 0, 209, 185, 231, 918, 736, 320, 293}},
    {250, {399, 410, 293, 429, 263, 0, 8, 20, 20, 0, 0, 21, 24, 419, 446, 7, 7, 0, 232, 206, 256, 1020, 818, 356, 326}},
    {280, {447, 460, 328, 481, 294, 0, 11, 25, 25, 0, 0, 24, 27, 469, 499, 7, 7, 0, 260, 231, 287, 1143, 916, 399, 365}},
    {315, {503, 517, 369, 541, 331, 0, 14, 25, 25, 0, 0, 27, 30, 528, 562, 8, 8, 0, 293, 259, 323, 1285, 1031, 449, 410}},
    {355, {567, 583, 416, 610, 373, 0, 18, 25, 25, 0, 0, 30, 34, 595, 633, 8, 8, 0, 330, 292, 364, 1449, 1162, 506, 463}},
    {400, {638, 657, 469, 687, 420, 0, 23, 25, 25, 30, 30, 34, 38, 671, 713, 9, 9, 0, 372, 329, 410, 1632, 1309, 570, 521}},
    {450, {718, 739, 527, 773, 473, 0, 30, 30, 30, 35, 35, 39, 43, 755, 802, 9, 9, 0, 418, 370, 461, 1836, 1473, 641, 586}},
    {500, {798, 821, 586, 859, 525, 0, 38, 30, 30, 35, 35, 43, 48, 838, 891, 10, 10, 0, 465, 412, 513, 2040, 1636, 712, 652}},
    {560, {894, 919, 656, 962, 588, 0, 49, 30, 30, 35, 35, 48, 54, 939, 998, 10, 10, 0, 520, 461, 574, 2285, 1833, 798, 730}},
    {630, {1005, 1034, 738, 1082, 662, 0, 64, 35, 35, 40, 40, 54, 60, 1056, 1123, 11, 11, 0, 585, 519, 646, 2571, 2062, 897, 821}},
    {710, {1133, 1165, 832, 1219, 746, 0, 83, 35, 35, 40, 40, 61, 68, 1191, 1266, 11, 11, 0, 660, 584, 728, 2897, 2324, 1011, 925}},
    {800, {1277, 1313, 937, 1374, 840, 0, 108, 35, 35, 40, 40, 69, 77, 1341, 1426, 12, 12, 0, 743, 659, 820, 3265, 2618, 1139, 1042}},
    {900, {1436, 1477, 1055, 1545, 945, 0, 140, 40, 40, 45, 45, 77, 86, 1509, 1605, 13, 13, 0, 836, 741, 923, 3673, 2945, 1282, 1173}},
    {1000, {1596, 1641, 1172, 1717, 1051, 0, 176, 40, 40, 45, 45, 86, 96, 1677, 1783, 13, 13, 0, 929, 823, 1025, 4081, 3273, 1424, 1303}},
    {1120, {1787, 1838, 1312, 1923, 1177, 0, 226, 40, 40, 45, 45, 96, 107, 1878, 1997, 14, 14, 0, 1041, 922, 1148, 4571, 3665, 1595, 1459}},
    {1250, {1995, 2052, 1465, 2146, 1313, 0, 288, 50, 50, 55, 55, 107, 120, 2096, 2229, 15, 15, 0, 1162, 1029, 1282, 5101, 4091, 1780, 1629}},
    {1400, {2234, 2298, 1640, 2404, 1471, 0, 370, 50, 50, 55, 55, 120, 134, 2347, 2496, 16, 16, 0, 1301, 1153, 1435, 5713, 4582, 1994, 1824}},
    {1600, {2554, 2626, 1875, 2747, 1681, 0, 496, 50, 50, 55, 55, 137, 154, 2683, 2853, 17, 17, 0, 1487, 1317, 1640, 6529, 5236, 2279, 2085}},
    {1800, {2873, 2955, 2109, 3091, 1891, 0, 643, 50, 50, 55, 55, 155, 173, 3018, 3209, 18, 18, 0, 1673, 1482, 1845, 7345, 5891, 2564, 2345}},
    {2000, {3192, 3283, 2343, 3434, 2101, 0, 810, 50, 50, 55, 55, 172, 192, 3354, 3566, 19, 19, 0, 1859, 1646, 2051, 8162, 6545, 2848, 2606}},
};

// The kinds don't cover the same sizes: kind 11 starts at 200, kind 15 at 400 and without a 900. A
// pair with no row here, such as kind 15 with size 315, leaves the fan's dimensions as they were.
const FanHousedRow kFanHousedTable[89] = {
    {1, 160, {204, 291, 263, 301, 140, 182, 246, 311, 345, 20}},
    {1, 180, {230, 327, 296, 339, 158, 205, 277, 350, 388, 20}},
    {1, 200, {255, 364, 329, 376, 175, 228, 308, 389, 431, 20}},
    {1, 225, {287, 409, 370, 423, 197, 256, 346, 437, 485, 20}},
    {1, 250, {319, 455, 411, 470, 219, 284, 384, 486, 539, 20}},
    {1, 280, {357, 509, 460, 527, 245, 318, 430, 544, 604, 25}},
    {1, 315, {402, 573, 518, 593, 276, 358, 484, 612, 679, 25}},
    {1, 355, {453, 646, 584, 668, 311, 404, 546, 690, 765, 25}},
    {1, 400, {510, 728, 658, 752, 350, 455, 615, 778, 862, 25}},
    {1, 450, {574, 818, 740, 847, 394, 512, 692, 875, 970, 30}},
    {1, 500, {638, 909, 822, 941, 438, 569, 769, 972, 1078, 30}},
    {1, 560, {714, 1018, 920, 1054, 490, 637, 861, 1088, 1208, 30}},
    {1, 630, {803, 1146, 1036, 1185, 551, 717, 969, 1225, 1358, 35}},
    {1, 710, {905, 1291, 1167, 1336, 621, 808, 1092, 1380, 1531, 35}},
    {1, 800, {1020, 1455, 1315, 1505, 700, 910, 1230, 1555, 1725, 35}},
    {1, 900, {1148, 1637, 1479, 1693, 788, 1024, 1384, 1749, 1941, 40}},
    {1, 1000, {1275, 1819, 1644, 1881, 875, 1138, 1538, 1944, 2156, 40}},
    {16, 160, {202, 263, 246, 296, 116, 177, 235, 300, 290, 20}},
    {16, 180, {228, 296, 276, 333, 130, 199, 265, 338, 326, 20}},
    {16, 200, {253, 328, 307, 370, 145, 222, 294, 375, 362, 20}},
    {16, 225, {285, 370, 345, 416, 163, 249, 331, 422, 408, 20}},
    {16, 250, {316, 411, 384, 462, 181, 277, 368, 469, 453, 20}},
    {16, 280, {354, 460, 430, 517, 203, 310, 412, 525, 507, 25}},
    {16, 315, {398, 517, 484, 582, 228, 349, 463, 591, 571, 25}},
    {16, 355, {449, 583, 545, 656, 257, 393, 522, 666, 643, 25}},
    {16, 400, {506, 657, 614, 739, 290, 443, 588, 750, 725, 30}},
    {16, 450, {569, 739, 691, 831, 326, 498, 662, 844, 816, 30}},
    {16, 500, {632, 821, 768, 924, 362, 554, 735, 938, 906, 30}},
    {16, 560, {708, 920, 860, 1035, 406, 620, 823, 1050, 1015, 30}},
    {16, 630, {797, 1035, 967, 1164, 457, 698, 926, 1181, 1142, 35}},
    {16, 710, {898, 1166, 1090, 1312, 515, 786, 1044, 1331, 1287, 35}},
    {16, 800, {1012, 1314, 1228, 1478, 580, 886, 1176, 1500, 1450, 35}},
    {16, 900, {1138, 1478, 1382, 1663, 652, 997, 1323, 1688, 1631, 40}},
    {16, 1000, {1265, 1642, 1535, 1848, 725, 1108, 1470, 1875, 1812, 40}},
    {17, 160, {210, 273, 255, 307, 121, 184, 245, 312, 302, 20}},
    {17, 180, {237, 307, 287, 346, 136, 207, 275, 351, 339, 20}},
    {17, 200, {263, 342, 319, 384, 151, 230, 306, 390, 377, 20}},
    {17, 225, {296, 384, 359, 432, 170, 259, 344, 439, 424, 20}},
    {17, 250, {329, 427, 399, 480, 188, 288, 382, 488, 471, 20}},
    {17, 280, {368, 478, 447, 538, 211, 323, 428, 546, 528, 25}},
    {17, 315, {414, 538, 503, 605, 238, 363, 482, 614, 594, 25}},
    {17, 355, {467, 606, 567, 682, 268, 409, 543, 692, 669, 25}},
    {17, 400, {526, 683, 639, 769, 302, 461, 612, 780, 754, 25}},
    {17, 450, {592, 769, 718, 865, 339, 518, 688, 878, 848, 30}},
    {17, 500, {658, 854, 798, 961, 377, 576, 764, 975, 942, 30}},
    {17, 560, {737, 957, 894, 1076, 422, 645, 856, 1092, 1056, 30}},
    {17, 630, {829, 1076, 1006, 1210, 475, 726, 963, 1228, 1188, 35}},
    {17, 710, {934, 1213, 1133, 1364, 535, 818, 1085, 1384, 1338, 35}},
    {17, 800, {1052, 1367, 1277, 1537, 603, 921, 1223, 1560, 1508, 35}},
    {17, 900, {1184, 1537, 1437, 1729, 679, 1037, 1376, 1755, 1696, 40}},
    {17, 1000, {1316, 1708, 1596, 1921, 754, 1152, 1529, 1950, 1885, 40}},
    {2, 280, {364, 519, 469, 537, 250, 325, 439, 555, 616, 25}},
    {2, 315, {410, 584, 528, 604, 281, 365, 494, 625, 693, 25}},
    {2, 355, {462, 659, 595, 681, 317, 412, 557, 704, 781, 25}},
    {2, 400, {520, 742, 671, 768, 357, 464, 627, 793, 880, 25}},
    {2, 450, {585, 835, 754, 863, 402, 522, 706, 892, 990, 30}},
    {2, 500, {650, 928, 838, 959, 446, 580, 784, 991, 1100, 30}},
    {2, 560, {728, 1039, 939, 1075, 500, 650, 878, 1110, 1232, 30}},
    {2, 630, {819, 1169, 1056, 1209, 562, 731, 988, 1249, 1386, 35}},
    {2, 710, {923, 1317, 1190, 1362, 634, 824, 1113, 1408, 1562, 35}},
    {2, 800, {1040, 1484, 1341, 1535, 714, 928, 1255, 1586, 1760, 35}},
    {2, 900, {1170, 1670, 1509, 1727, 803, 1044, 1411, 1784, 1979, 40}},
    {2, 1000, {1300, 1855, 1677, 1919, 892, 1160, 1568, 1983, 2199, 40}},
    {2, 1120, {1457, 2078, 1878, 2149, 1000, 1299, 1756, 2221, 2463, 40}},
    {2, 1180, {1535, 2189, 1978, 2264, 1053, 1369, 1851, 2339, 2595, 50}},
    {2, 1250, {1626, 2319, 2096, 2399, 1116, 1450, 1960, 2478, 2749, 50}},
    {11, 200, {245, 319, 298, 358, 141, 215, 285, 364, 352, 20}},
    {11, 225, {276, 358, 335, 403, 158, 242, 321, 409, 396, 20}},
    {11, 250, {307, 398, 372, 448, 176, 269, 356, 455, 440, 20}},
    {11, 280, {344, 446, 417, 502, 197, 301, 399, 509, 492, 25}},
    {11, 315, {387, 502, 469, 565, 222, 338, 449, 573, 554, 25}},
    {11, 355, {436, 566, 529, 636, 250, 381, 506, 646, 624, 25}},
    {11, 400, {491, 637, 596, 717, 281, 430, 570, 728, 703, 25}},
    {11, 450, {552, 717, 670, 806, 316, 483, 642, 818, 791, 30}},
    {11, 500, {614, 797, 744, 896, 352, 537, 713, 909, 879, 30}},
    {11, 560, {687, 892, 834, 1004, 394, 602, 799, 1018, 985, 30}},
    {11, 630, {773, 1004, 938, 1129, 443, 677, 898, 1146, 1108, 35}},
    {11, 710, {871, 1131, 1057, 1272, 499, 763, 1012, 1291, 1248, 35}},
    {11, 800, {982, 1275, 1191, 1434, 563, 859, 1141, 1455, 1406, 35}},
    {11, 900, {1104, 1434, 1340, 1613, 633, 967, 1283, 1637, 1582, 40}},
    {11, 1000, {1227, 1593, 1489, 1792, 703, 1074, 1426, 1819, 1758, 40}},
    {15, 400, {546, 710, 663, 798, 313, 478, 635, 810, 783, 25}},
    {15, 450, {615, 798, 746, 898, 352, 538, 714, 911, 881, 30}},
    {15, 500, {683, 887, 829, 998, 392, 598, 794, 1013, 979, 30}},
    {15, 560, {765, 993, 928, 1117, 438, 670, 889, 1134, 1096, 30}},
    {15, 630, {861, 1118, 1044, 1257, 493, 754, 1000, 1276, 1233, 35}},
    {15, 710, {970, 1259, 1177, 1417, 556, 849, 1127, 1438, 1390, 35}},
    {15, 800, {1093, 1419, 1326, 1596, 626, 957, 1270, 1620, 1566, 35}},
    {15, 1000, {1366, 1774, 1658, 1995, 783, 1196, 1588, 2025, 1958, 40}},
};

// Only a fallback for COMEFRI fans that the dimension table doesn't know. SetDimTabella takes kind
// 1 when accessory 51 is 146 and kind 2 for its other values except 507, which doesn't read this
// table.
const FanComefriRow kFanComefriTable[65] = {
    {1, 160, {260.0, 294.0, 203.0, 235.0, 203.0, 20.0}},
    {1, 180, {293.0, 331.0, 228.0, 265.0, 228.0, 20.0}},
    {1, 200, {326.0, 368.0, 254.0, 294.0, 254.0, 20.0}},
    {1, 225, {366.0, 414.0, 285.0, 331.0, 285.0, 20.0}},
    {1, 250, {407.0, 460.0, 317.0, 368.0, 317.0, 20.0}},
    {1, 280, {456.0, 515.0, 355.0, 412.0, 355.0, 25.0}},
    {1, 315, {513.0, 580.0, 399.0, 463.0, 399.0, 25.0}},
    {1, 355, {578.0, 653.0, 450.0, 522.0, 450.0, 25.0}},
    {1, 400, {651.0, 736.0, 507.0, 588.0, 507.0, 30.0}},
    {1, 450, {732.0, 828.0, 570.0, 662.0, 570.0, 30.0}},
    {1, 500, {814.0, 920.0, 634.0, 735.0, 634.0, 30.0}},
    {1, 560, {911.0, 1030.0, 710.0, 823.0, 710.0, 30.0}},
    {1, 630, {1025.0, 1159.0, 799.0, 926.0, 799.0, 35.0}},
    {1, 710, {1156.0, 1306.0, 900.0, 1044.0, 900.0, 35.0}},
    {1, 800, {1302.0, 1472.0, 1014.0, 1176.0, 1014.0, 35.0}},
    {1, 900, {1465.0, 1656.0, 1141.0, 1323.0, 1141.0, 40.0}},
    {1, 1000, {1628.0, 1840.0, 1268.0, 1470.0, 1268.0, 40.0}},
    {2, 160, {273.0, 309.0, 213.0, 247.0, 213.0, 20.0}},
    {2, 180, {308.0, 348.0, 240.0, 278.0, 240.0, 20.0}},
    {2, 200, {342.0, 386.0, 266.0, 309.0, 266.0, 20.0}},
    {2, 225, {384.0, 435.0, 299.0, 347.0, 299.0, 20.0}},
    {2, 250, {427.0, 483.0, 333.0, 386.0, 333.0, 20.0}},
    {2, 280, {478.0, 541.0, 373.0, 432.0, 373.0, 25.0}},
    {2, 315, {538.0, 609.0, 419.0, 486.0, 419.0, 25.0}},
    {2, 355, {607.0, 686.0, 472.0, 548.0, 472.0, 25.0}},
    {2, 400, {684.0, 773.0, 532.0, 617.0, 532.0, 25.0}},
    {2, 450, {769.0, 869.0, 599.0, 695.0, 599.0, 30.0}},
    {2, 500, {854.0, 966.0, 665.0, 772.0, 665.0, 30.0}},
    {2, 560, {957.0, 1082.0, 745.0, 864.0, 745.0, 30.0}},
    {2, 630, {1077.0, 1217.0, 838.0, 972.0, 838.0, 35.0}},
    {2, 710, {1213.0, 1372.0, 945.0, 1096.0, 945.0, 35.0}},
    {2, 800, {1367.0, 1546.0, 1065.0, 1235.0, 1065.0, 35.0}},
    {2, 900, {1538.0, 1739.0, 1198.0, 1389.0, 1198.0, 40.0}},
    {2, 1000, {1709.0, 1932.0, 1331.0, 1544.0, 1331.0, 40.0}},
    {3, 160, {286.0, 324.0, 223.0, 259.0, 223.0, 20.0}},
    {3, 180, {322.0, 364.0, 251.0, 291.0, 251.0, 20.0}},
    {3, 200, {358.0, 405.0, 279.0, 323.0, 279.0, 20.0}},
    {3, 225, {403.0, 455.0, 314.0, 364.0, 314.0, 20.0}},
    {3, 250, {448.0, 506.0, 349.0, 404.0, 349.0, 20.0}},
    {3, 280, {501.0, 567.0, 390.0, 453.0, 390.0, 25.0}},
    {3, 315, {564.0, 638.0, 439.0, 509.0, 439.0, 25.0}},
    {3, 355, {636.0, 719.0, 495.0, 574.0, 495.0, 25.0}},
    {3, 400, {716.0, 810.0, 558.0, 647.0, 558.0, 25.0}},
    {3, 450, {806.0, 911.0, 627.0, 728.0, 627.0, 30.0}},
    {3, 500, {895.0, 1012.0, 697.0, 809.0, 697.0, 30.0}},
    {3, 560, {1003.0, 1133.0, 781.0, 906.0, 781.0, 30.0}},
    {3, 630, {1128.0, 1275.0, 878.0, 1019.0, 878.0, 35.0}},
    {3, 710, {1271.0, 1437.0, 990.0, 1148.0, 990.0, 35.0}},
    {3, 800, {1432.0, 1619.0, 1115.0, 1294.0, 1115.0, 35.0}},
    {3, 900, {1611.0, 1822.0, 1255.0, 1455.0, 1255.0, 40.0}},
    {3, 1000, {1790.0, 2024.0, 1394.0, 1617.0, 1394.0, 40.0}},
    {4, 315, {574.0, 649.0, 447.0, 519.0, 447.0, 25.0}},
    {4, 355, {647.0, 732.0, 504.0, 584.0, 504.0, 25.0}},
    {4, 400, {729.0, 824.0, 568.0, 659.0, 568.0, 25.0}},
    {4, 450, {820.0, 927.0, 639.0, 741.0, 639.0, 30.0}},
    {4, 500, {911.0, 1030.0, 710.0, 823.0, 710.0, 30.0}},
    {4, 560, {1021.0, 1154.0, 795.0, 922.0, 795.0, 30.0}},
    {4, 630, {1148.0, 1298.0, 894.0, 1037.0, 894.0, 35.0}},
    {4, 710, {1294.0, 1463.0, 1008.0, 1169.0, 1008.0, 35.0}},
    {4, 800, {1458.0, 1649.0, 1136.0, 1317.0, 1136.0, 35.0}},
    {4, 900, {1641.0, 1855.0, 1278.0, 1482.0, 1278.0, 40.0}},
    {4, 1000, {1823.0, 2061.0, 1420.0, 1646.0, 1420.0, 40.0}},
    {4, 1120, {2042.0, 2308.0, 1590.0, 1844.0, 1590.0, 40.0}},
    {4, 1250, {2278.0, 2576.0, 1775.0, 2058.0, 1775.0, 50.0}},
    {4, 1400, {2552.0, 2885.0, 1987.0, 2305.0, 1987.0, 50.0}},
};

// Searched by exact wheel size through PlugTableRow. A 0 in column B2 is copied like any other
// value, so a series 2 fan of size 710, for example, gets an outlet of 0.
constexpr PlugRow kPlugTable[] = {
    {225, {315, 288, 0, 172, 422, 0, 142}},     {250, {400, 288, 0, 215, 422, 0, 155}},
    {280, {400, 300, 0, 215, 503, 0, 171}},     {315, {400, 300, 375, 215, 503, 0, 197}},
    {355, {500, 385, 415, 270, 653, 0, 216}},   {400, {500, 385, 460, 270, 653, 0, 244}},
    {450, {630, 465, 516, 335, 653, 0, 273}},   {500, {630, 465, 580, 335, 813, 0, 309}},
    {560, {760, 660, 645, 433, 813, 0, 342}},   {630, {760, 660, 722, 433, 813, 0, 378}},
    {710, {960, 750, 0, 543, 1023, 0, 435}},    {800, {960, 750, 0, 543, 1023, 0, 487}},
    {900, {1180, 950, 0, 674, 1264, 0, 551}},   {1000, {1180, 950, 0, 674, 1264, 0, 616}},
    {1120, {1400, 1200, 0, 810, 1264, 0, 760}},
};

// The key must be plain Latin-1 text. Options come back as double even when they act as switches,
// which is why callers compare them with 1.0 or 0.0.
double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// The outlet reduction of the flexible joint, whole millimetres.
int jointReduction() { return int(std::trunc(option("RIDUZIONEANTIVIBRANTE"))); }

QSqlDatabase machines()
{
    // A closed database yields an invalid handle. Its isOpen() is false, so the caller's one test
    // covers this case too.
    if (!g_dsMacchine.IsOpen())
        return QSqlDatabase();
    // With false, Qt hands back the registered connection without trying to open it; opening stays
    // with g_dsMacchine.
    return QSqlDatabase::database(g_dsMacchine.connectionName(), false);
}

// The first row of the dimension table whose code matches the pattern as
// LIKE matches: case aside, "%" any text and "_" any one character.
const QSqlRecord *dimensionRow(const QList<QSqlRecord> &rows, const QString &code)
{
    // A code without wildcards is compared as plain text, which spares a pattern match on each
    // row.
    const bool wildcards = code.contains(QLatin1Char('%')) || code.contains(QLatin1Char('_'));
    QString pattern;
    // Only the two wildcards get a meaning. Every other character is escaped, so a dot or bracket
    // in a code stands for itself: "A.1%" becomes "A\.1.*".
    for (const QChar c : code)
        pattern += c == QLatin1Char('%')   ? QStringLiteral(".*")
                   : c == QLatin1Char('_') ? QStringLiteral(".")
                                           : QRegularExpression::escape(QString(c));
    // Anchoring makes the pattern cover the whole value, as LIKE does; otherwise "AB_" would also
    // match inside a longer code. Without wildcards the expression stays empty and is not
    // consulted.
    const QRegularExpression like(wildcards ? QRegularExpression::anchoredPattern(pattern) : QString(),
                                  QRegularExpression::CaseInsensitiveOption);
    // The result points into the caller's list, so the list must outlive it. When several rows
    // match, their order in the list decides.
    for (const QSqlRecord &r : rows) {
        const QString value = r.value(0).toString();
        if (wildcards ? like.match(value).hasMatch() : value.compare(code, Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}

// One row of the GEBHARDT fan table by its code; with a power, the row of
// that power (within half a hundredth of a kW) or, with atLeast, the row of
// the smallest power not below it.
bool fanTableRow(QSqlRecord &out, const QString &code, double power, bool atLeast)
{
    // The table's active rows in its own order, read once while the database
    // stays the same, and searched here.
    bool ok = false;
    // Of these rows, column 1 is the code and column 2 the rated power in kW. A failed read is
    // reported as no match, so the caller can't tell the two apart.
    const QList<QSqlRecord> rows = qv::GebhardtTableRows(&ok);
    if (!ok)
        return false;
    // The power is first rounded to hundredths, then searched in a window around it: 5.499 becomes
    // 5.5 and accepts ratings from 5.495 to 5.505. This absorbs the small errors of stored
    // decimals.
    const double p = std::round(power * 100.0) / 100.0;
    // Points into rows until the search ends; the record is copied into out only then, because
    // rows goes away with this function.
    const QSqlRecord *found = nullptr;
    for (const QSqlRecord &row : rows) {
        // Unlike the dimension table's search, this comparison heeds case and knows no wildcards.
        if (row.value(1).isNull() || row.value(1).toString() != code)
            continue;
        // Without a power the first row with the code wins, whatever its rating.
        if (power <= 0) {
            found = &row;
            break;
        }
        const QVariant rated = row.value(2);
        // The lower bound holds in both modes. With atLeast it is the only bound, and the half
        // hundredth keeps a rating equal to the wanted power from being lost to rounding.
        if (!qv::SqlAtLeast(rated, p - 0.005))
            continue;
        // The exact mode stops at the first rating within the window; one above it is passed over,
        // as a later row may still fit.
        if (!atLeast) {
            if (qv::SqlAtMost(rated, p + 0.005)) {
                found = &row;
                break;
            }
            continue;
        }
        // The smallest power not below it; of equal ones the first.
        if (!found || rated.toDouble() < found->value(2).toDouble())
            found = &row;
    }
    // On failure out keeps what it held, which lets the caller try again with the same record.
    if (!found)
        return false;
    out = *found;
    return true;
}

} // namespace

// Cuts the table code out of the second description. The model's second dash only tells where to
// start looking for a dash in the second text, so the two texts must be laid out alike. Returns an
// empty string when one of the dashes is missing, which the caller treats as no row.
QString CVentMandata::GebhardtFanTableCode(const QString &second, const QString &model, bool efficiency517)
{
    const qsizetype first = model.indexOf(QLatin1Char('-'));
    // The search goes on only after a hit. Passing the -1 of a miss along would make the next
    // search start at position 0 and find an unrelated dash.
    const qsizetype i = first >= 0 ? model.indexOf(QLatin1Char('-'), first + 1) : -1;
    qsizetype j = i >= 0 ? second.indexOf(QLatin1Char('-'), i + 1) : -1;
    // For accessory value 517 the code reaches one dash further.
    if (j >= 0 && efficiency517)
        j = second.indexOf(QLatin1Char('-'), j + 1);
    if (j < 0)
        return QString();
    // One byte for each Latin-1 character, so positions found in the string also hold in the byte
    // array.
    const QByteArray text = second.toLatin1();
    // The cut starts at index 8. With efficiency517 it ends just before the dash at j: for j = 20
    // it takes 12 characters, 8 to 19. Otherwise it also takes the dash and the two characters
    // after it: for j = 20 that is 15 characters, 8 to 22. The lower limit of 0 matters because a
    // length of -1 would mean the rest of the text.
    QString code = QString::fromLatin1(text.mid(8, std::max<qsizetype>(0, efficiency517 ? j - 8 : j - 5)));
    // The mark may stand anywhere in the second description, also outside the part cut out above,
    // hence the separate suffix.
    if (second.contains(QLatin1String("2G")))
        code += QStringLiteral("-2G");
    return code;
}

// Taking the array by reference lets the compiler check its length of seven. When the size has no
// row, w is left untouched, so callers must test the result before they read it.
bool CVentMandata::PlugTableRow(int size, int (&w)[7])
{
    for (const PlugRow &row : kPlugTable)
        if (row.size == size) {
            std::copy(std::begin(row.w), std::end(row.w), std::begin(w));
            return true;
        }
    return false;
}

// Returns true once the dimensions are taken from a database table. Each of the three ways
// finishes its lookup before it assigns anything, so after false the fan's fields are unchanged
// and SetDimTabella can fill them from the built-in tables. The first two ways return on their
// own; only the other makes get as far as the dimension code.
bool CVentMandata::SetDimDaCodice()
{
    const int a51 = GetValAccessorio(51);
    const QString model = DATIVENT.descrizione.trimmed();

    // ZIEHL ABEGG and PUNKER: their rows in the GEBHARDT fan table.
    if (marca == ZiehlAbegg || marca == Punker) {
        const QString code = DATIVENT.codice.trimmed();
        // ZIEHL ABEGG fans of these four series are looked up by their code, the other series by
        // the description, and so are these four when the code is blank. PUNKER fans go by the
        // code even if it is blank.
        const bool bySeries =
            marca == ZiehlAbegg && (SERIE == 1 || SERIE == 7 || SERIE == 8 || SERIE == 10) && !code.isEmpty();
        const QString key = marca == Punker || bySeries ? code : model;
        // Allows a second lookup for series 6 when both options agree. The wanted power may then
        // lie between two ratings of the table.
        const bool rb = option("RH_BASAMENTO_INTABELLA") == 1.0 && marca == ZiehlAbegg && SERIE == 6
                        && option("ZIEHLSERIE") == 0.0;
        const double power = DATIVENT.motorPower;
        QSqlRecord row;
        bool first = fanTableRow(row, key, power, false);
        // The exact rating comes first; only if it fails and rb holds does the next rating up
        // count. Asked for 4 kW with rows of 3 and 5.5, the second call takes the 5.5 row. first
        // stays false in that case, which matters for the motor power below.
        if (!first && !(rb && !code.isEmpty() && !bySeries && fanTableRow(row, model, power, true)))
            return false;
        LHORZ = row.value(4).toInt();
        ALTVENT = row.value(5).toInt();
        // One column serves both sides of the outlet, and the flexible joint takes its reduction
        // off both.
        LBOCCA = ABOCCA = row.value(10).toInt() - jointReduction();
        QUOTAVENT5 = row.value(7).toInt();
        LBASEMOT = row.value(7).toInt();
        LMINBASVENT = row.value(6).toInt();
        DATIVENT.valoreMotore = row.value(8).toDouble();
        QUOTAVENT7 = row.value(13).toDouble();
        QUOTAVENT8 = row.value(11).toInt();
        QUOTAVENT9 = row.value(12).toInt();
        // After an exact match the rating of the table replaces the requested power and so removes
        // its rounding. After the second lookup the requested power stays, because the row belongs
        // to a larger one.
        if (first && power > 0)
            DATIVENT.motorPower = row.value(2).toDouble();
        // The sign of the weight column is a switch of its own: -85 sets PESOCONMOTORE and gives a
        // weight of 85, while 85 clears it. A weight of 0 also clears it but leaves PESOVENT as it
        // was.
        const double weight = row.value(14).toDouble();
        PESOCONMOTORE = weight < 0;
        if (weight != 0 && std::isfinite(weight))
            PESOVENT = std::fabs(weight);
        return true;
    }

    // GEBHARDT plug fans: the GEBHARDT fan table by the fan's table code.
    if (marca == Gebhardt && TIPOPALE == 3) {
        const QString code = GebhardtFanTableCode(DATIVENT.descrizione2, DATIVENT.descrizione, GetValAccessorio(194) == 517);
        // May be an invalid handle. The condition below tests isOpen() before it prepares the
        // statement, and that order must stay.
        QSqlDatabase db = machines();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The code is bound as a value, so quotes in it can't disturb the statement. sqlFor takes
        // the query because the text is fitted to the database in use.
        if (code.isEmpty() || !db.isOpen()
            || !q.prepare(qv::sqlFor(q, QStringLiteral("SELECT INTERASSEFORIY, DISTANZAAMMO, POSAMMO, PIASTRA FROM "
                                                          "[ventilatori GEBHARDT] WHERE CODE = ? AND ATTIVO <> 0"))))
            return false;
        q.addBindValue(code);
        // Only the first active row counts; a failed query and an empty result both end in false.
        if (!q.exec() || !q.next())
            return false;
        // This way sets five fields only. Length, height and outlet are not among them, so they
        // keep the values they had.
        QUOTAVENT7 = q.value(0).toDouble();
        QUOTAVENT8 = q.value(1).toInt();
        QUOTAVENT9 = q.value(2).toInt();
        // The plate size is kept as dimensione1 because SetPlugFanOutlet centres the outlet on it;
        // LBASEMOT gets the same column as a whole number.
        DATIVENT.dimensione1 = q.value(3).toDouble();
        LBASEMOT = q.value(3).toInt();
        return true;
    }

    // The dimension code of the other fans.
    QString n;
    const QString size = DATIVENT.sizeText.trimmed();
    // Builds "model DIAM letter": a model starting with "ABC", DIAM 315 and size text "L" give
    // "ABC 315 E0". If the size text contains AT the letter stays empty and the code ends in a
    // space.
    if (marca == Gebhardt && a51 != 507) {
        QString x;
        if (!DATIVENT.sizeText.contains(QLatin1String("AT"))) {
            x = QStringLiteral("R");
            // Each branch joins two spellings of one size to the one used in the dimension table.
            // A size not named here keeps R.
            if (size == QLatin1String("E0") || size == QLatin1String("L"))
                x = QStringLiteral("E0");
            else if (size == QLatin1String("E4") || size == QLatin1String("K"))
                x = QStringLiteral("K");
            else if (size == QLatin1String("E6") || size == QLatin1String("K1"))
                x = QStringLiteral("K1");
            else if (size == QLatin1String("E7") || size == QLatin1String("K2"))
                x = QStringLiteral("K2");
        }
        n = QStringLiteral("%1 %2 %3").arg(model.left(3)).arg(DATIVENT.DIAM).arg(x);
    } else if (marca == Comefri && a51 != 507) {
        static const QStringList kept{QStringLiteral("R"), QStringLiteral("T"), QStringLiteral("T1"), QStringLiteral("T2"),
                                      QStringLiteral("T2L")};
        // Size texts outside the list are dropped, not rejected, so the lookup goes on with the
        // series and diameter alone.
        QString x = kept.contains(size) ? size : QString();
        QString p;
        const QString three = model.left(3);
        // An unknown series leaves p empty. The code is still not empty then, because of the
        // diameter, so it is the table search and not the test for an empty code that turns it
        // down.
        if (three == QLatin1String("TLZ") || three == QLatin1String("VTZ"))
            p = three;
        else if (three == QLatin1String("NTH"))
            p = QStringLiteral("NTHZ");
        else if (three == QLatin1String("TZA")) {
            // This series puts FF before the size: DIAM 315 with size R gives "TZAF 315 FF R".
            p = QStringLiteral("TZAF");
            x = QStringLiteral("FF ") + x;
        } else if (model.left(4) == QLatin1String("THLZ"))
            p = QStringLiteral("THLZ");
        n = QStringLiteral("%1 %2 %3").arg(p).arg(DATIVENT.DIAM).arg(x);
    } else if (marca == Comefri) {
        // With accessory 51 at 507 the code is the model followed by the motor's frame size. The
        // variants A and B share one row, so "90LA" and "90LB" both become "90L"; frames not named
        // here keep their first four characters.
        QString m = DATIMOTORE.codice.trimmed().left(4);
        if (m == QLatin1String("90LA") || m == QLatin1String("90LB"))
            m = QStringLiteral("90L");
        else if (m == QLatin1String("80A") || m == QLatin1String("80B"))
            m = QStringLiteral("80");
        n = QStringLiteral("%1 %2").arg(model, m);
    }
    // Runs after the branches above because it replaces their result: a GEBHARDT AT fan with
    // accessory 51 at 146 already has a built code, but is listed under its full description.
    // NICOTRA with 507 gets no code at all and ends in false.
    if ((marca == Nicotra && a51 != 507)
        || (marca == Gebhardt && a51 == 146 && DATIVENT.descrizione.contains(QLatin1String("AT"))) || marca == Ferrari)
        n = model;
    if (n.isEmpty())
        return false;

    // The fields below read these columns by number, so a new column belongs at the end of the
    // list. CODICE must stay first, because dimensionRow compares column 0.
    const QList<QSqlRecord> rows = qv::FanCatalogueRows(
        QStringLiteral("SELECT CODICE, m_diametro, LHORZ, LALTO, LBOCCA, LARGHEZZATOT, ABOCCA, PESOVENT, DIAMALB1, "
                       "DIAMALB2, DIAMALB3, DIAMALB4, INTERASSEFORIX, INTERASSEFORIY, QUOTAF, Q1,LARGHEZZA,POSALBEROX, "
                       "POSALBEROY, PIASTRA, POSAMMO, DISTAMMO, LBINATO FROM [DIMENSIONI VENTILATORI]"));
    // found points into rows, which therefore has to live until the last field is read.
    const QSqlRecord *found = dimensionRow(rows, n);
    if (!found)
        return false;
    const QSqlRecord &q = *found;
    LHORZ = q.value(2).toInt();
    ALTVENT = q.value(3).toInt();
    LBOCCA = q.value(4).toInt();
    QUOTAVENT5 = q.value(5).toInt();
    ABOCCA = q.value(6).toInt();
    PESOVENT = q.value(7).toDouble();
    DIAMALB1 = q.value(8).toInt();
    DIAMALB2 = q.value(9).toInt();
    DIAMALB3 = q.value(10).toInt();
    DIAMALB4 = q.value(11).toInt();
    Y3VENT = q.value(12).toDouble();
    QUOTAVENT7 = q.value(13).toDouble();
    QUOTAF = q.value(14).toInt();
    Q1 = q.value(15).toInt();
    LBASEMOT = q.value(16).toInt();
    POSALBEROX = q.value(17).toInt();
    POSALBEROY = q.value(18).toInt();
    // Held back rather than stored at once, because its use depends on accessory 51 and on ABOCCA,
    // which was read above.
    const int plate = q.value(19).toInt();
    QUOTAVENT9 = q.value(20).toInt();
    QUOTAVENT8 = q.value(21).toInt();
    LBINATO = q.value(22).toInt();
    // A plate larger than the outlet moves Q1 by half the difference: outlet 400 and plate 460 add
    // 30. The plate is used up by this, so valoreMotore becomes 0; in the other case it is handed
    // on there unchanged.
    if (a51 != 507 && plate > 0) {
        Q1 += int((ABOCCA - plate) * -0.5);
        DATIVENT.valoreMotore = 0;
    } else {
        DATIVENT.valoreMotore = plate;
    }
    // Must follow the plate correction, so that both fields hold the corrected value.
    QUOTATAB7 = Q1;
    if (marca == Comefri && a51 == 507) {
        // These three diameters get a fixed outlet of 235 in place of the table's, without the
        // joint's reduction.
        if (DATIVENT.DIAM == 180 || DATIVENT.DIAM == 200 || DATIVENT.DIAM == 225) {
            LBOCCA = ABOCCA = 235;
        } else {
            LBOCCA -= jointReduction();
            ABOCCA -= jointReduction();
        }
    }
    // Q1 already includes the plate correction here, so the height grows by it too. FERRARI fans
    // keep the height of the table.
    if (a51 != 507 && marca != ZiehlAbegg && marca != EbmPapst && marca != Ferrari)
        ALTVENT += Q1;
    // The shaft's distance measured from the opposite end: QUOTAF 50, length 600 and shaft at 250
    // give 400. LHORZ and the two other fields must be set before this line.
    QUOTAVENT1 = QUOTAF + LHORZ - POSALBEROX;
    QUOTAVENT10 = POSALBEROY;
    return true;
}

// Fills the fan's dimensions, trying SetDimDaCodice first and the built-in tables next. Each block
// tests the make, so at most one set of tables applies. If nothing fits, there is no error: the
// fields simply keep their former values, and a caller who needs to know must look at them.
void CVentMandata::SetDimTabella(int size)
{
    // Cleared on each call because only the plug-fan rows at the end set it; otherwise a value of
    // the previous fan would remain.
    QUOTAVENT6 = 0;
    const int a51 = GetValAccessorio(51);
    // Looks for AT in the code, whereas AdjustDimToOutlet looks for it in the description. Both
    // must carry it before a GEBHARDT fan's dimensions follow the outlet direction.
    const bool at = marca == Gebhardt && DATIVENT.codice.contains(QLatin1String("AT"));
    if ((marca == Gebhardt || marca == Nicotra) && TIPOPALE != 3) {
        if (marca == Nicotra || at) {
            if (!SetDimDaCodice()) {
                // Row 19 opens the second block. NICOTRA searches run through both, so 280 is
                // taken from the first block while 315, which the first lacks, is found in the
                // second.
                const int from = marca == Nicotra ? 0 : 19;
                for (int i = from; i < int(std::size(kFanAtTable)); ++i) {
                    const FanAtRow &row = kFanAtTable[i];
                    // GEBHARDT AT fans of size 200 are listed as 198. The second block has no row
                    // 200, so the exception can't compete with an exact match.
                    if (row.size != size && !(at && size == 200 && row.size == 198))
                        continue;
                    const int *d = row.d;
                    LHORZ = d[0];
                    ALTVENT = d[1];
                    LBOCCA = d[2];
                    QUOTAVENT5 = d[3];
                    ABOCCA = d[4];
                    PESOVENT = d[6];
                    DIAMALB1 = d[7];
                    DIAMALB2 = d[8];
                    DIAMALB3 = d[9];
                    DIAMALB4 = d[10];
                    // The seven AT dimensions from here on are the allowances AdjustDimToOutlet
                    // works with, so they must be in place before it is called below.
                    QUOTATAB1 = d[11];
                    QUOTATAB2 = d[12];
                    QUOTATAB3 = d[13];
                    QUOTATAB4 = d[14];
                    QUOTATAB5 = d[15];
                    QUOTATAB6 = d[16];
                    QUOTATAB7 = d[17];
                    LBINATO = d[18];
                    POSALBEROX = QUOTAVENT1 = d[19];
                    POSALBEROY = QUOTAVENT10 = d[20];
                    // A missing base length, shown by a value below 1, is replaced by the outlet
                    // width.
                    LBASEMOT = d[23] >= 1 ? d[23] : d[2];
                    QUOTAVENT7 = d[24];
                    // The twin arrangement overrides the mount width and base set above, and so
                    // has to come after them. For size 315 the width goes from 541 to 1285 and the
                    // base from 449 to 1031.
                    if (TIPOCOSTRUTTIVO == 10 && d[21] > 0 && d[22] > 0) {
                        QUOTAVENT5 = d[21];
                        LBASEMOT = d[22];
                    }
                    // AdjustDimToOutlet returns without effect unless INDICETAB names a row, hence
                    // this order. When SetDimDaCodice succeeds, the index is not touched here.
                    INDICETAB = i;
                    AdjustDimToOutlet(true);
                    break;
                }
            }
        } else if (!SetDimDaCodice()) {
            // Combinations of TIPOPALE and SERIE that are not listed below use kind 1.
            int kind = 1;
            if (TIPOPALE == 1 && SERIE == 0)
                kind = 16;
            else if (TIPOPALE == 1 && SERIE == 1)
                kind = 17;
            else if (TIPOPALE == 2 && SERIE == 0)
                kind = 15;
            else if (TIPOPALE == 2 && SERIE == 4)
                kind = 11;
            for (const FanHousedRow &row : kFanHousedTable) {
                if (row.kind != kind || row.size != size)
                    continue;
                const int *e = row.e;
                // Traced for kind 1, size 315: outlet, base and mount width 402, QUOTAF 573 - 518
                // = 55, length 518, height 593, Q1 612 - 593 = 19, QUOTAVENT1 573 - 276 = 297 and
                // QUOTAVENT10 612 - 358 = 254.
                LBOCCA = ABOCCA = LBASEMOT = QUOTAVENT5 = e[0];
                QUOTAF = e[1] - e[2];
                LHORZ = e[2];
                ALTVENT = e[3];
                Q1 = QUOTATAB7 = e[7] - e[3];
                // The table has one shaft diameter, which stands for all four.
                DIAMALB1 = DIAMALB2 = DIAMALB3 = DIAMALB4 = e[9];
                QUOTAVENT1 = e[1] - e[4];
                QUOTAVENT10 = e[7] - e[5];
                POSALBEROY = e[5];
                POSALBEROX = e[4];
                break;
            }
        }
    }
    if (marca == Comefri && !SetDimDaCodice()) {
        if (a51 == 507) {
            // No table is read for 507: the length and height the fields already hold change
            // places. The copy is needed because the next line overwrites the length.
            const int length = LHORZ;
            LHORZ = int(ALTVENT);
            ALTVENT = length;
        } else {
            const int kind = a51 == 146 ? 1 : 2;
            for (const FanComefriRow &row : kFanComefriTable) {
                if (row.kind != kind || row.size != size)
                    continue;
                const double *k = row.k;
                // From here to the shafts, only fields below 1 are filled. Values from elsewhere
                // win over the table, so whoever wants the table's numbers for a new fan must
                // clear the fields first.
                if (LHORZ < 1)
                    LHORZ = int(k[0]);
                if (ALTVENT < 1)
                    ALTVENT = k[1];
                if (LBOCCA < 1)
                    LBOCCA = k[2];
                if (LBASEMOT < 1)
                    LBASEMOT = int(k[3]);
                if (ABOCCA < 1)
                    ABOCCA = k[4];
                // Each shaft diameter is tested on its own, so one that is already known stays
                // while the others are filled.
                for (qint32 *shaft : {&DIAMALB1, &DIAMALB2, &DIAMALB3, &DIAMALB4})
                    if (*shaft < 1)
                        *shaft = int(k[5]);
                break;
            }
        }
    }
    // These two makes don't go through SetDimDaCodice here; their outlet comes from the plug-fan
    // table alone.
    if (marca == ZiehlAbegg || marca == EbmPapst) {
        int w[7];
        if (PlugTableRow(size, w)) {
            if (SERIE == 2) {
                LBOCCA = ABOCCA = w[2];
                ALTVENT = w[5];
            } else {
                // For size 400 this gives an outlet of 385 by 385 and a height of 653, with
                // QUOTAVENT6 at 270. In series 2 the outlet would be 460.
                LBOCCA = ABOCCA = w[1];
                ALTVENT = w[4];
            }
            QUOTAVENT6 = w[3];
        }
        // Set even when the size has no row. The division drops the half: 355 gives 177.
        RAGGIOVENT = size / 2;
    }
    // Must stay behind the plug table, which has just set a height. The outlet and QUOTAVENT6 from
    // the table remain.
    if (marca == EbmPapst)
        LHORZ = 0, ALTVENT = 0;
}

// Recomputes length and height for the outlet direction in accessory 52. It starts from the table
// row and the QUOTATAB allowances, not from the current LHORZ and ALTVENT, so repeated calls don't
// add up and the view can be switched back and forth.
void CVentMandata::AdjustDimToOutlet(bool sideView)
{
    const QString model = DATIVENT.descrizione;
    // A negative INDICETAB means that no table row was chosen, and then there is nothing to start
    // from. NICOTRA needs no more than the row, GEBHARDT also accessory 51 at 146.
    const bool nicotra = marca == Nicotra && INDICETAB >= 0;
    const bool gebhardt = marca == Gebhardt && model.contains(QLatin1String("AT")) && GetValAccessorio(51) == 146
                          && INDICETAB >= 0;
    // Both AT and G2L must stand in the description. The upper limit on INDICETAB guards the table
    // access that follows.
    if (!(nicotra || gebhardt) || !model.contains(QLatin1String("AT")) || !model.contains(QLatin1String("G2L"))
        || INDICETAB >= int(std::size(kFanAtTable)))
        return;
    const int d0 = kFanAtTable[INDICETAB].d[0], d1 = kFanAtTable[INDICETAB].d[1];
    const int o = GetValAccessorio(52);
    if (o == 148 || o == 176) {
        // For size 315 the side view is 528 long and 562 - 27 = 535 high; in the other view the
        // length becomes 503 + 8 = 511.
        LHORZ = QUOTATAB3;
        ALTVENT = QUOTATAB4 - QUOTATAB1;
        if (!sideView)
            LHORZ = d0 + QUOTATAB5;
    } else if (o == 149 || o == 150 || o == -999) {
        // For size 315 this gives a length of 503 + 8 = 511 and a height of 517 + 30 = 547, and
        // 555 outside the side view. A direction in neither group leaves both dimensions alone.
        LHORZ = d0 + QUOTATAB6;
        ALTVENT = d1 + QUOTATAB2;
        if (!sideView)
            ALTVENT += QUOTATAB5;
    }
}

// Works as a pair of calls: with adjust it saves the height and sets the plug fan's outlet,
// without it the saved height comes back. keepOutlet leaves outlet, offset and clearances as they
// are, but a ZIEHL ABEGG fan's height is still set.
void CVentMandata::SetPlugFanOutlet(bool adjust, bool keepOutlet)
{
    if (!adjust) {
        // Nothing is restored before a height above 0 has been saved. The saved value is not
        // cleared, so a second restore gives the same height.
        if (m_dAltVentSalvata > 0)
            ALTVENT = std::trunc(m_dAltVentSalvata);
        return;
    }
    // Saved before the test for plug fans, so the later restore also suits fans that are not
    // changed here. Two adjusting calls in a row would save the height the first one had set.
    m_dAltVentSalvata = ALTVENT;
    if (TIPOPALE != 3)
        return;
    const double dim1 = DATIVENT.dimensione1, dim2 = DATIVENT.dimensione2;
    if (!keepOutlet) {
        // A known outlet is used as it is. The heights by diameter only step in when it is 0, and
        // a diameter missing from the list leaves HBOCCAPLUG unchanged.
        if (ABOCCA != 0) {
            HBOCCAPLUG = ABOCCA;
        } else {
            static const std::pair<int, int> heights[] = {
                {180, 167},  {200, 202},  {225, 226}, {250, 250}, {280, 282}, {315, 364},   {355, 385},   {400, 385},
                {450, 465},  {500, 465},  {560, 660}, {630, 660}, {710, 750}, {800, 750},   {900, 950},   {1000, 950},
                {1120, 1200}, {1250, 1200}};
            for (const auto &[d, h] : heights)
                if (DATIVENT.DIAM == d)
                    HBOCCAPLUG = h;
        }
        if (marca == Gebhardt) {
            // Replaces the choice made above even when ABOCCA is 0, so for this make the list of
            // heights has no effect.
            HBOCCAPLUG = ABOCCA;
            // The offset is negative when the plate is larger than the outlet: plate 500 and
            // outlet 400 give -50. The other makes use the opposite sign for the same difference.
            OFFSETBOCCAPLUG = -(dim1 - ABOCCA) * 0.5;
        } else if (marca == EbmPapst) {
            // Below 630 the outlet is centred on the height in whole numbers: height 503 and
            // outlet 300 give 101, not 101.5. From 630 on it is centred on dimensione1 and halves
            // are kept.
            OFFSETBOCCAPLUG = DATIVENT.DIAM < 630 ? double((int(ALTVENT) - int(ABOCCA)) / 2) : (dim1 - ABOCCA) * 0.5;
            HBOCCAPLUG = ABOCCA;
        } else if (marca == Comefri) {
            // Measures from valoreMotore back by half the outlet, again in whole numbers: 300 with
            // an outlet of 401 gives 100.
            OFFSETBOCCAPLUG = DATIVENT.valoreMotore - int(ABOCCA) / 2;
        }
        SetPlugClearances();
    }
    if (marca == ZiehlAbegg) {
        // The height changes here, which is why it was saved on entry. Series 1, 3 and 10 take
        // dimensione2 without decimals, the others the outlet's height.
        ALTVENT = (SERIE == 1 || SERIE == 3 || SERIE == 10) ? std::trunc(dim2) : ABOCCA;
        if (!keepOutlet) {
            HBOCCAPLUG = ABOCCA;
            // Centres the outlet on dimensione1, then adds what dimensione2 has beyond it: 500,
            // 560 and an outlet of 400 give 50 + 60 = 110.
            OFFSETBOCCAPLUG = (dim1 - ABOCCA) * 0.5 + (dim2 - dim1);
        }
    } else if (marca == Punker && !keepOutlet) {
        // PUNKER's height isn't changed in this method, so the outlet is centred on the fan's own
        // height: 600 and 400 give 100.
        OFFSETBOCCAPLUG = (ALTVENT - ABOCCA) * 0.5;
    }
}

void CVentMandata::SetPlugClearances()
{
    // The two fixed clearances serve every other make, and GEBHARDT fans that aren't plug fans.
    if (!(marca == Gebhardt && TIPOPALE == 3)) {
        GIOCOPLUG1 = 40;
        GIOCOPLUG2 = 50;
        return;
    }
    // A GEBHARDT plug fan's clearances follow the size part of its article
    // code; any other code leaves them as they were.
    const QString head = GetCodiceArticolo().section(QLatin1Char('-'), 0, 0);
    static const QStringList wide{QStringLiteral("2528"), QStringLiteral("2831"), QStringLiteral("3135"),
                                  QStringLiteral("3540"), QStringLiteral("4045"), QStringLiteral("4550"),
                                  QStringLiteral("5056"), QStringLiteral("5663"), QStringLiteral("6371")};
    if (wide.contains(head))
        GIOCOPLUG1 = GIOCOPLUG2 = 50;
    else if (head == QLatin1String("7180"))
        GIOCOPLUG1 = GIOCOPLUG2 = 32;
    else if (head == QLatin1String("8090") || head == QLatin1String("9010") || head == QLatin1String("1011"))
        GIOCOPLUG1 = GIOCOPLUG2 = 42;
    else if (head == QLatin1String("1112") || head == QLatin1String("1214"))
        GIOCOPLUG1 = 48, GIOCOPLUG2 = 50;
}
