# The stage table cannot drift: the shipped file meets every bound of the twenty stages, matches the
# figures it is composed from, docs/stages.md shows its difficulty as the report prints it, and the
# checker itself catches and names a broken figure.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VORREL_STAGETABLE ${PROJECT_SOURCE_DIR}/tools/stagetable/stagetable.py)
add_test(NAME StageTableBounds
         COMMAND Python3::Interpreter ${VORREL_STAGETABLE} check ${PROJECT_SOURCE_DIR}/data/stages.csv)
add_test(NAME StageTableMatchesFigures
         COMMAND Python3::Interpreter ${VORREL_STAGETABLE} diff ${PROJECT_SOURCE_DIR}/data/stages.csv)
add_test(NAME StageTableInDocs
         COMMAND Python3::Interpreter ${VORREL_STAGETABLE} docs ${PROJECT_SOURCE_DIR}/docs/stages.md
                 ${PROJECT_SOURCE_DIR}/data/stages.csv)
add_test(NAME StageTableChecker
         COMMAND Python3::Interpreter -m unittest -v stagetable_test
         WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
