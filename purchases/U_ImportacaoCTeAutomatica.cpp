// The unattended CT-e import over the import model.
#include "purchases/U_ImportacaoCTeAutomatica.h"

#include "purchases/U_ImportacaoXml.h"

namespace compras {

namespace {

// esboço: reads and saves nothing yet.
class ImportacaoCTeAutomatica final : public freight::ImportacaoNotaEntrada {
public:
  explicit ImportacaoCTeAutomatica(db::Database& base) : base_(&base) {}
  void Le(const std::string&, const std::string&) override {}
  void Grava(const std::string&, const freight::DadosImportacaoCTe&) override {}

private:
  db::Database* base_;
};

}  // namespace

std::unique_ptr<freight::ImportacaoNotaEntrada> AbreImportacaoCTeAutomatica(db::Database& base) {
  return std::make_unique<ImportacaoCTeAutomatica>(base);
}

}  // namespace compras
