#pragma once
// TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 "Titulo Adiantamento": the supplier group's open
// advances and contract titles that an XML import (NF-e 4.00 screen) may offset against the invoice.
// "Adiciona no Vencimento" adds the chosen settled ones to the import's payable titles as advances
// (Adiantamento 1), never above what the invoice total leaves after the advances already taken.
#include <functional>

#include <string>

#include "foundation/C_Form.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Grid.h"

namespace compras {
class ImportacaoXml;
}

// The list of the import's Q_Titulo_Adiantamento: parameters CGC_FORNECEDOR (the emitter's CNPJ)
// and CODIGO_EMPRESA; the advances under key 1 of TALVO.CLAUSULA_IN (already taken) are left out.
extern const std::string kSqlTituloAdiantamentoImportacao;

// (Re)opens the import's advance list for its emitter and company.
void AbreTituloAdiantamentoImportacao(compras::ImportacaoXml& importacao);
// Appends a title row, filled by preenche, and posts it; a failure (an unknown supplier) drops the row.
void AcrescentaTitulo(db::DataSet& titulos, const std::function<void()>& preenche);
// Key 1 of TALVO.CLAUSULA_IN rewritten with the advances the import's titles hold.
void GravaAdiantamentosTomados(compras::ImportacaoXml& importacao);

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 : public TF_Single_Form {
public:
  TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(ui::Component* owner, compras::ImportacaoXml& importacao);

  void FormShow(ui::Component* sender);
  void btnAdicionaVencimentoClick(ui::Component* sender);
  // The sum of VALOR_ABERTO over the selected rows.
  double SomaTitulosSelecionados();

  // The invoice total the advances may not exceed (the loader sets nValotTotalNF).
  double rVALOR_TOTAL = 0;

  ui::SpeedButton* btnAdicionaVencimento;
  ui::DBGrid* DBGrid1;
  ui::GridColumn* colOrdemCompra = nullptr;

private:
  compras::ImportacaoXml& importacao_;
};
