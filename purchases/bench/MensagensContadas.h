#pragma once
// The purchase benchmarks' message service: any message would stop a run waiting for a click, so
// each is answered with the default, counted and its text kept.
#include <string>

#include "platform/ui/Messages.h"

namespace compras_bench {

struct Mensagens : ui::MessageService {
  int quantas = 0;
  std::string ultima;
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    ++quantas;
    ultima = r.text;
    return {};
  }
};

}  // namespace compras_bench
