# Front door of the project. `make play` plays, `make test` tests; both install what is missing first.
BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CMAKE_ARGS ?=
BUILD_WEB  ?= build-web
WEB_PORT   ?= 8000
# The address serve-web listens on: this machine only; WEB_HOST=0.0.0.0 lets a phone on the network in.
WEB_HOST   ?= 127.0.0.1
# Debian's Emscripten finds its JavaScript helpers among Debian's node modules.
WEB_ENV    := NODE_PATH=/usr/share/nodejs

PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: play test test-sanitize bench art-sheet comic-sheet build deps clean web web-deps serve-web test-web bench-web install package

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

# Playing needs only the game and its assets, not the tests and benchmarks.
play: deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS) --target gacha
	@$(BUILD)/gacha $(ARGS)

# The game, its assets, menu entry, icons, metadata and manual page under $(DESTDIR)$(PREFIX).
install: deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS) --target gacha assets desktop_integration
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, $(BUILD)/milnea-gacha_<version>_<arch>.deb (installed under /usr).
package: deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS) --target gacha assets desktop_integration
	@cd $(BUILD) && cpack -G DEB

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(BUILD_ASAN) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DGACHA_SANITIZE=ON -DGACHA_BUILD_BENCH=OFF $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	@cd $(BUILD_ASAN) && LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/gacha_bench $(ARGS)

art-sheet: build
	@cmake --build $(BUILD) --target art-sheet

comic-sheet: build
	@cmake --build $(BUILD) --target comic-sheet

# The browser build, in $(BUILD_WEB)/site: the game's code for the browser, built against libraries that
# install-web-deps builds once outside the tree, with the assets of the native build.
web-deps:
	@scripts/install-web-deps

web: deps web-deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) --target assets -j $(JOBS)
	@prefix="$$(scripts/install-web-deps --where)/prefix"; $(WEB_ENV) emcmake cmake -S . -B $(BUILD_WEB) $(GENERATOR) \
	  -DGACHA_WEB=ON -DCMAKE_BUILD_TYPE=Release -DGACHA_HOST_ASSETS=$(CURDIR)/$(BUILD)/assets \
	  -DCMAKE_PREFIX_PATH="$$prefix" -DCMAKE_FIND_ROOT_PATH="$$prefix" $(CMAKE_ARGS) >/dev/null
	@$(WEB_ENV) cmake --build $(BUILD_WEB) -j $(JOBS)

# Serves the site with its compressed copies and cache headers, as a web host should.
serve-web: web
	@web/serve-site $(BUILD_WEB)/site --host $(WEB_HOST) --port $(WEB_PORT)

test-web: web
	@tests/web/run $(BUILD_WEB)/site $(BUILD)/gacha

# A phone's first visit: the site served through a throttled link (9 Mbit/s) to Chromium at 4x CPU slowdown.
bench-web: web
	@bench/web/run $(BUILD_WEB)/site $(ARGS)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_WEB)
