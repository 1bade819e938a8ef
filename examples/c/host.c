// A host in C: stores a style, loads a bill and runs one output command on it.
//
//   example_host style.txt bill.json PrintWithoutDialog|Print|Preview|Design|ExportData|Execute
#include <locale.h>
#include <pq/exports.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The library takes UTF-16. The caller frees the result.
static char16_t* Widen(const char* utf8) {
  const char* const end = utf8 + strlen(utf8) + 1;
  char16_t* const wide = calloc(end - utf8, sizeof *wide);
  mbstate_t state = {0};
  for (char16_t* out = wide; utf8 < end; ++out) {
    const size_t used = mbrtoc16(out, utf8, end - utf8, &state);
    if (used == 0 || used == (size_t)-1) break;
    if (used != (size_t)-3) utf8 += used;  // -3: the second half of a surrogate pair.
  }
  return wide;
}

// The caller frees the result.
static char* ReadFile(const char* name) {
  FILE* const file = fopen(name, "r");
  char* text = NULL;
  size_t capacity = 0;
  if (file == NULL || getdelim(&text, &capacity, '\0', file) < 0) {
    perror(name);
    exit(EXIT_FAILURE);
  }
  fclose(file);
  return text;
}

static void Invoke(const char* command, const char* params) {
  char16_t* const wideCommand = Widen(command);
  char16_t* const wideParams = Widen(params);
  VorelInvoke(wideCommand, wideParams);
  free(wideCommand);
  free(wideParams);
}

// Each line of the file is a command, a blank and its parameters.
static void StoreStyle(const char* file) {
  char* const script = ReadFile(file);
  for (char *rest = script, *line; (line = strsep(&rest, "\n")) != NULL;) {
    const char* const command = strsep(&line, " ");
    if (line != NULL) Invoke(command, line);
  }
  free(script);
}

static int LoadBill(const char* file) {
  char* const json = ReadFile(file);
  char16_t* const wide = Widen(json);
  const int result = VorelLoadData(wide, 0);
  free(wide);
  free(json);
  return result;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s STYLE BILL COMMAND\n", argv[0]);
    return EXIT_FAILURE;
  }
  setlocale(LC_CTYPE, "C.UTF-8");
  StoreStyle(argv[1]);
  if (LoadBill(argv[2]) != 0) return EXIT_FAILURE;
  Invoke(argv[3], "");
  return EXIT_SUCCESS;
}
