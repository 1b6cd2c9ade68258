# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the tests' npm packages (web/package.json, locked by web/package-lock.json) into
# PREFIX, unless the same lock is installed there already.
#   cmake -DNPM=npm -DSOURCE_DIR=web -DPREFIX=build-web/npm -P npm-install.cmake

file(MAKE_DIRECTORY ${PREFIX})
set(lock ${SOURCE_DIR}/package-lock.json)
set(stamp ${PREFIX}/installed-lock.json)
if(EXISTS ${stamp} AND EXISTS ${PREFIX}/node_modules/puppeteer-core/package.json)
  file(SHA256 ${lock} want)
  file(SHA256 ${stamp} have)
  if(want STREQUAL have)
    message(STATUS "npm packages up to date in ${PREFIX}")
    return()
  endif()
endif()
file(COPY ${SOURCE_DIR}/package.json ${lock} DESTINATION ${PREFIX})
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
                WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "npm ci failed (${result})")
endif()
file(COPY_FILE ${lock} ${stamp})
