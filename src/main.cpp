#include "platform/app/app.h"

int main(int argc, char** argv) {
  return klonkaro::App::Main(argc, argv);
}
