#pragma once
// Settlement of titles to receive on the titles' test database: the six
// usable settlement types and one with a letter of no road, the financial
// parameters of company 1 with its surcharge and discount accounts, a bank
// history with its movement species, and the settlement screen opened as
// the returns wizard opens it for client 1.
#include <functional>
#include <map>
#include <string>

#include "finance/U_Recebimento_Titulo.h"
#include "finance/U_Recebimento_Titulo_Banco.h"
#include "finance/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/tests/TituloReceberFixture.h"

namespace recebimento_teste {

// Settlement type codes of the fixture.
enum Tipo { kVista = 10, kFolha = 11, kCancelamento = 12, kBanco = 13, kCheque = 14, kConversao = 15, kOutro = 16 };

class RecebimentoFixture : public titulo_teste::TituloFixture {
protected:
  void SetUp() override {
    TituloFixture::SetUp();
    Liquidacao();
  }
  void TearDown() override {
    if (tela) ui::Free(tela);
    tela = nullptr;
    TituloFixture::TearDown();
  }

  void Liquidacao() {
    for (auto [codigo, descricao, tipo] :
         {std::tuple{kVista, "Recebimento à vista", "D"}, {kFolha, "Desconto em folha", "F"},
          {kCancelamento, "Cancelamento", "N"}, {kBanco, "Depósito bancário", "B"},
          {kCheque, "Cheque pré-datado", "C"}, {kConversao, "Conversão em promissória", "V"},
          {kOutro, "Compensação", "X"}})
      Sql("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE,"
          " CODIGO_HISTORICO_BANCARIO) VALUES (:c, :d, :t, 1, 1, 20)",
          {{"c", codigo}, {"d", descricao}, {"t", tipo}});
    // Accounts: surcharges 3.1.9.01 and 3.1.9.02, discounts 4.1.9.01 and
    // 4.1.9.02 of company 1; 9.9.9 of company 3 only.
    for (auto [codigo, conta, nome, empresa] :
         {std::tuple{501, "3.1.9.01", "Multas recebidas", 1}, {502, "3.1.9.02", "Juros recebidos", 1},
          {503, "4.1.9.01", "Descontos concedidos", 1}, {504, "4.1.9.02", "Abatimentos concedidos", 1},
          {505, "9.9.9", "Conta de outra empresa", 3}})
      Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, CODIGO_EMPRESA)"
          " VALUES (:c, :n, :d, :e)",
          {{"c", codigo}, {"n", conta}, {"d", nome}, {"e", empresa}});
    Sql("UPDATE TALVO_FIN.PARAMETROS SET REC_ACRESCIMO1 = 501, REC_ACRESCIMO2 = 502, REC_DESCONTO1 = 503,"
        " REC_DESCONTO2 = 504 WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('CRB', 'Crédito', 'C')");
    Sql("INSERT INTO TALVO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,"
        " PERMITE_ALTERAR_ESPECIE) VALUES (20, 'Recebimento de clientes', 'CRB', 0)");
    Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = 20");
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1");
  }

  // The flags of company 1's parameters, by column name.
  void Flags(const std::map<std::string, int>& flags) {
    for (const auto& [coluna, valor] : flags)
      Sql("UPDATE TALVO_FIN.PARAMETROS SET " + coluna + " = :v WHERE CODIGO_EMPRESA = 1", {{"v", valor}});
  }

  // The screen as the returns wizard opens it for the client, shown.
  TF_Recebimento_Titulo& Abre(int cliente = 1, bool integral = false) {
    tela = ui::Form::Create<TF_Recebimento_Titulo>(app.get());
    F_Recebimento_Titulo = tela;
    tela->PreparaDevolucao(cliente, integral);
    tela->DoShowing();
    return *tela;
  }
  db::Query& Abertos() { return tela->Q_Titulo_Aberto; }
  bool Posiciona(int chave) { return Abertos().Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(chave)); }
  // Selects these titles in the open list (the current one stays the last).
  void Seleciona(std::initializer_list<int> chaves) {
    for (int k : chaves) {
      ASSERT_TRUE(Posiciona(k)) << k;
      tela->DBGrid3->SetCurrentRowSelected(true);
    }
  }
  void Tipo(int codigo) {
    tela->Edit3->SetText(std::to_string(codigo));
    tela->Edit3Exit(tela->Edit3);
  }
  std::set<int> ChavesAbertas() {
    std::set<int> s;
    for (Abertos().First(); !Abertos().Eof(); Abertos().Next())
      s.insert(static_cast<int>(Abertos().FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger()));
    return s;
  }
  // A title of client 1 (or another) with collection terms.
  struct Cobranca {
    double valor = 1000;
    int dias = 10;  // due date from today
    double multa = 0, mora = 0, desconto = 0, abatimento = 0;
    int diasDesconto = 999;  // discount date from today (999: none)
    int cliente = 1;
    int especieCobranca = 50;
  };
  int TituloCobranca(const Cobranca& c) {
    const int k = Titulo({.valor = c.valor, .vencimento = hoje + c.dias, .cliente = c.cliente});
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET MULTA = :m, MORA_DIARIA = :mo, DESCONTO = :d, ABATIMENTO = :a,"
        " DATA_DESCONTO = :dd, ID_ESPECIE_COBRANCA = :ec WHERE SEQUENCIAL_TITULO_RECEBER = :k",
        {{"m", c.multa}, {"mo", c.mora}, {"d", c.desconto}, {"a", c.abatimento},
         {"dd", c.diasDesconto == 999 ? db::Value() : db::Value(hoje + c.diasDesconto)}, {"ec", c.especieCobranca},
         {"k", k}});
    return k;
  }

  TF_Recebimento_Titulo* tela = nullptr;
};

}  // namespace recebimento_teste
