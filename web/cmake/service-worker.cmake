# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the site's service worker from its template: the files it keeps (as given, relative to
# the site) and a version, the hash of those files' contents, so that any change of the site
# makes a new service worker.
#
#   cmake -DSITE=<site dir> -DTEMPLATE=<sw.js> -DFILES=<a;b;...> -P service-worker.cmake
cmake_minimum_required(VERSION 3.20)
set(hashes "")
set(list "")
foreach(f IN LISTS FILES)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
  if(list)
    string(APPEND list ", ")
  endif()
  string(APPEND list "'${f}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 RANVEL_SITE_VERSION)
set(RANVEL_SITE_FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
