#pragma once
// Fixture of the issued-invoice list's printing: a meat-packing company (FRIG)
// with load list 1 and five invoices in G, I, C, R, a trading company (OUTR)
// with load list 2, the configured layout names, recording fakes of the NF-e
// generator and of the bank-slip dialog, and the layouts the tests register.
#include <functional>
#include <string>
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "billing/U_Nota_Faturada_Impressao.h"
#include "billing/tests/LadoFaturamentoTeste.h"
#include "edoc/U_NFe.h"
#include "foundation/LayoutsImpressao.h"

namespace impressao {

// What the NF-e generator was handed, call by call.
struct ChamadaNFe {
  std::vector<int64_t> nronf;
  int count;
  std::string tpnf;
  double nfini;
  int funcaoEmissor;
  bool visivel;  // shown before the call
};

class NFeGravadora : public TF_NFe {
public:
  NFeGravadora(ui::Component* owner, std::vector<ChamadaNFe>& chamadas) : TF_NFe(owner), chamadas_(chamadas) {}
  void gerarNFe(const std::vector<int64_t>& nronf, int count, const std::string& tpnf, double nfini,
                int funcaoEmissor) override {
    chamadas_.push_back({nronf, count, tpnf, nfini, funcaoEmissor, isVisible()});
  }

private:
  std::vector<ChamadaNFe>& chamadas_;
};

// The bank-slip dialog with statements over the fixture's tables.
class DetalheImpressaoGravador : public TF_Nota_Faturada_Detalhe_Impressao {
public:
  explicit DetalheImpressaoGravador(ui::Component* owner) : TF_Nota_Faturada_Detalhe_Impressao(owner) {
    Q_Nota.SQL().SetText(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :romaneio");
    Q_NotaMarchant.SQL().SetText(
        "SELECT SEQUENCIAL_NOTA_SAIDA, 'M' ORIGEM FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :romaneio");
    Q_Indice.SQL().SetText(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER T"
        " JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        " JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"
        " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND T.CODIGO_INDICE IS NOT NULL"
        "   AND :nota = 'F' AND :sequencial_nota_saida = 0");
  }
};

class ImpressaoNotaTeste : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the list for the load list, as the billing screen does.
  TF_Nota_Faturada& Abre(double romaneio = 1);
  // Marks the invoices in the list's multi-selection, in this order; the
  // last one stays current.
  void Seleciona(const std::vector<int>& chaves);
  // The keys under a scratch key, in order.
  std::vector<int> ChavesClausula(int chave);
  void Configura(const std::string& coluna, const db::Value& valor);
  void Parametro(const std::string& coluna, const db::Value& valor, int empresa = 1);
  std::string Situacao(int chave);
  double Numero(int chave);

  TF_Nota_Faturada* form = nullptr;
  std::vector<ChamadaNFe> nfe;
  // The text hand-over's factory before the test put its recorder in, put back after it.
  FabricaNFe nfeAnterior;
  // The layout behind ex_impressao_nota_saida_kalumbo; none registered when empty.
  std::function<void(TF_Nota_Faturada&)> layoutNota;
  std::function<void(TF_Nota_Faturada&)> layoutDuplicata;
  int chamadasNota = 0;
  int chamadasDuplicata = 0;
  void* argumentoNota = nullptr;
};

}  // namespace impressao
