# Set-up, build and test entry points. `make run` and `make test` install what is missing first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

PACKAGES := build-essential cmake pkg-config \
	qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6dbus6 \
	libicu-dev libspdlog-dev libplist-dev libprotobuf-c-dev protobuf-c-compiler \
	libgtest-dev libgmock-dev libbenchmark-dev \
	desktop-file-utils x11-utils \
	libxcb1-dev libxkbcommon-dev libxkbcommon-x11-dev libxcb-xtest0-dev \
	dbus dbus-x11 xvfb xauth xdotool shared-mime-info fonts-dejavu-core \
	at-spi2-core python3 python3-gi gir1.2-atspi-2.0 imagemagick \
	clang clang-format clang-tidy libclang-rt-14-dev fd-find attr \
	exfatprogs exfat-fuse ccache \
	samba samba-vfs-modules smbclient
# What `make bench` measures against, beside find, du and fd above.
BENCH_PACKAGES := gdu bfs time

.PHONY: all deps configure build run test bench format format-check tidy dev asan tsan fuzz fuzz-run clean

all: build

# Installs the Debian packages that are missing; without root it prints the one line that would.
deps:
	@missing=$$(for p in $(PACKAGES) $(EXTRA_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y $$missing"; exit 1; \
	  fi; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The application alone: the test programs are built by `make test`.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tavrin
	$(BUILD_DIR)/src/tavrin $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench:
	$(MAKE) deps EXTRA_PACKAGES="$(BENCH_PACKAGES)"
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BENCHMARKS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	bench/run

# Formats the C++ sources with the project's .clang-format; FILES narrows it to some files.
FILES ?= $(shell git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp')
format:
	clang-format -i --style=file $(FILES)

# Fails, naming them, when any tracked C++ file differs from what .clang-format makes of it.
format-check:
	@changed=$$(for f in $(FILES); do clang-format --style=file "$$f" | cmp -s "$$f" - || echo "$$f"; done); \
	if [ -n "$$changed" ]; then echo "Not formatted as .clang-format says (make format FILES=...):"; \
	  echo "$$changed"; exit 1; fi

# clang-tidy over src/ with the root .clang-tidy, on the default build's compile commands (the
# build first, for the generated form and moc headers). Any finding fails.
TIDY_FILES ?= $(shell git ls-files 'src/*.cpp')
tidy: build
	@run-clang-tidy -quiet -p $(BUILD_DIR) -j $(JOBS) $(abspath $(TIDY_FILES)) > $(BUILD_DIR)/tidy.log 2>&1; \
	status=$$?; sed -i 's/\x1b\[[0-9;]*m//g' $(BUILD_DIR)/tidy.log; grep -E '(warning|error):' $(BUILD_DIR)/tidy.log | sort -u; \
	if [ $$status -ne 0 ] || grep -qE '(warning|error):' $(BUILD_DIR)/tidy.log; then \
	  echo "clang-tidy found the above (whole output in $(BUILD_DIR)/tidy.log)"; exit 1; fi

# The CMakePresets.json builds, each in its own build-<preset>/ folder:
#   dev   warnings are errors, the benchmarks are built too
#   asan  AddressSanitizer and UndefinedBehaviorSanitizer, then every test
#   tsan  ThreadSanitizer (suppressions in cmake/tsan.supp), then every test
#   fuzz  everything with clang, the fuzz targets too; `make fuzz-run` then runs each fuzz target
#         for FUZZ_SECONDS over its corpus in fuzz/corpus/ (what it finds goes to build-fuzz/corpus/)
dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

asan tsan: deps
	cmake --preset $@
	cmake --build --preset $@ -j $(JOBS)
	ctest --preset $@ -j $(JOBS)

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

FUZZ_SECONDS ?= 25
fuzz-run: fuzz
	@for fuzzer in build-fuzz/fuzz/*Fuzzer; do \
	  name=$$(basename $$fuzzer Fuzzer); mkdir -p build-fuzz/corpus/$$name; \
	  echo "$$fuzzer: $(FUZZ_SECONDS) s over fuzz/corpus/$$name"; \
	  $$fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/corpus/$$name- build-fuzz/corpus/$$name fuzz/corpus/$$name \
	    > build-fuzz/corpus/$$name.log 2>&1 || { tail -n 60 build-fuzz/corpus/$$name.log; exit 1; }; \
	  grep -E '^(Done|stat::number_of_executed_units)' build-fuzz/corpus/$$name.log | head -1; \
	done

clean:
	rm -rf $(BUILD_DIR)
