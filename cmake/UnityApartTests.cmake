# The test sources compiled on their own, not in a batch of QV_UNITY: their
# file-local names (helpers, fixtures' constants, types in an anonymous
# namespace) or their "using namespace" clash with another source of their
# folder. Rename the names to take a source off the list.
set(qv_unity_apart_tests
  tests/app/BillMatchesPriceAppTest.cpp
  tests/app/CoilFlowInletAppTest.cpp
  tests/app/FanNoiseDataAppTest.cpp
  tests/app/HumidifierCondenserFollowAppTest.cpp
  tests/app/MainRoadTest.cpp
  tests/app/PrintedOfferTest.cpp
  tests/cad/DxfReaderTest.cpp
  tests/cad/DxfWriterTest.cpp
  tests/calc/FormulaLimitsTest.cpp
  tests/calc/PriceMemoTest.cpp
  tests/kinds/PlateModuleTest.cpp
  tests/kinds/RecoveryFilterTest.cpp
  tests/makers/CondensingCoilTest.cpp
  tests/makers/EbmPapstLibraryTest.cpp
  tests/makers/FanChartPicturesLibraryTest.cpp
  tests/makers/FanEngineTest.cpp
  tests/makers/HcCoilsPairTest.cpp
  tests/makers/PunkerLibraryTest.cpp
  tests/makers/TessarinPropertyTest.cpp
  tests/makers/WheelEngineTest.cpp
  tests/platform/SettingsTest.cpp
  tests/sections/framework/OmegaDampersTest.cpp
  tests/ui/UnitDrawingRowsTest.cpp
)
list(TRANSFORM qv_unity_apart_tests PREPEND ${CMAKE_SOURCE_DIR}/)
set_source_files_properties(${qv_unity_apart_tests} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
