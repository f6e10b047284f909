#pragma once
// Laying a design out over its data: bands in order, groups, master-detail
// rows, growing memo fields, page breaks, page numbers.
#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/report/Documento.h"
#include "platform/report/FonteDeLinhas.h"
#include "platform/report/Modelo.h"

namespace report {

// The data of one run: sources by the names the design uses, and named
// pictures. Sources are not owned and must outlive the run.
class Dados {
public:
  // The detail rows of one master row; `mestre` stands on that row.
  using FabricaDetalhe = std::function<std::unique_ptr<FonteDeLinhas>(const FonteDeLinhas& mestre)>;

  void Tabela(const std::string& nome, FonteDeLinhas& fonte) { tabelas_[nome] = &fonte; }
  // A detail source opened per master row (a query with the master's key),
  // instead of a plain source filtered by the design's links.
  void TabelaDetalhe(const std::string& nome, FabricaDetalhe fabrica) { fabricas_[nome] = std::move(fabrica); }
  void Imagem(const std::string& nome, QImage imagem) { imagens_[nome] = std::move(imagem); }
  // The date and time [Data] and [Hora] print (Delphi day number); now when unset.
  std::optional<double> momento;

  FonteDeLinhas* TabelaPorNome(const std::string& nome) const;
  const FabricaDetalhe* FabricaPorNome(const std::string& nome) const;
  const QImage* ImagemPorNome(const std::string& nome) const;

private:
  std::map<std::string, FonteDeLinhas*> tabelas_;
  std::map<std::string, FabricaDetalhe> fabricas_;
  std::map<std::string, QImage> imagens_;
};

// Lays the report out. ErroRelatorio when a source or a field the design
// names is missing. A report without rows has no pages when the design says
// it is not printed empty.
Documento Gera(const Modelo& modelo, Dados& dados);

}  // namespace report
