#pragma once
// Fixture of the certificate and guide layouts: one company with its sales
// parameters and the installation's row, one client, an invoiced document
// (sequential 500, number 4711) whose items the test adds, and the print
// dialog on it. Prints go through the dialog's buttons with the configured
// layout, as the clerk's do.
#include <cstdio>
#include <memory>
#include <string>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "platform/db/DelphiDate.h"
#include "platform/print/GoldenTest.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace certificado_teste {

class CertificadoDialogoTeste : public ladofat::LadoFaturamentoTeste {
protected:
  using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    module_.SetEmpresa(1);  // the connection's company: the SIF the dialog proposes is its own
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF, ESTABELECIMENTO_ORIGEM)"
             " VALUES (1, 'FRIGORIFICO MODELO LTDA', 'MS', 'CAMPO GRANDE', '4321', 'FRIGORIFICO MODELO')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO, SIF_OSTREVA, SIF_CORDEVA, SIF_ZEMBRA, SIF_LUSTERNA)"
             " VALUES ('METODO_A', '1111', '2222', '3333', '4444')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO, SERIE_CERTIFICADO,"
             " GRAUS_CERTIFICADO, VIAS_CERTIFICADO, INFORMAR_NUMERO_SIF) VALUES (1, 0, '1', 0, 3, 1)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)"
             " VALUES (7, 'ACOUGUE CENTRAL', 'SAO PAULO', 'SP', 'RUA A', '10')",
             // without a certificate description: the items keep theirs
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUMES, COMESTIVEL)"
             " VALUES (1, '1010', 'PICANHA', 'CAIXA', 1)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUMES, COMESTIVEL)"
             " VALUES (2, '2020', 'SEBO', 'SACO', 0)",
         })
      Sql(s);
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO,"
        " CODIGO_CLIENTE, DATA_EMISSAO, MARCA) VALUES (500, 1, 4711, 'I', 7, :d, NULL)",
        {{"d", db::EncodeDate(2025, 3, 10)}});
  }
  void TearDown() override {
    dialogo.reset();
    LadoFaturamentoTeste::TearDown();
  }

  // One item of the document, of the product `produto` ("" none).
  void Item(int seq, const std::string& produto, const std::string& descricao, double qtde, double peso) {
    Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO,"
        " DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (:s, 500, :p, :d, 'CX', :q, :w)",
        {{"s", seq}, {"p", produto.empty() ? db::Value() : db::Value(produto)}, {"d", descricao}, {"q", qtde},
         {"w", peso}});
  }
  // `n` items of the product "PRODUTO 01" … (rows in that order), quantity k, weight 10 k + 0.5.
  void Itens(int n, const std::string& produto = "1010") {
    for (int k = 1; k <= n; ++k) {
      char d[24];
      std::snprintf(d, sizeof d, "PRODUTO %02d", k);
      Item(k, "", d, k, 10 * k + 0.5);
      if (!produto.empty())
        Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = :p WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :s",
            {{"p", produto}, {"s", k}});
    }
  }
  void Configura(const std::string& guia, const std::string& certificado) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :g, IMPRIME_CERTIFICADO_INSPECAO = :c",
        {{"g", guia}, {"c", certificado}});
  }
  void Metodo(const std::string& m) { Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", m}}); }
  void DadosEmpresa(int v) {
    Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :v", {{"v", v}});
  }
  // A fresh dialog, shown, dating its blocks 14/03/2025, with the edits a
  // clerk fills.
  F& Dialogo() {
    dialogo.reset(ui::Form::Create<F>(nullptr, DocumentoCertificado{1, 500, "CAMPO GRANDE - MS", "FRIGORIFICO MODELO LTDA"}));
    dialogo->FormShow(nullptr);
    dialogo->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    dialogo->edMeioTransporte->SetText("CARRETA");
    dialogo->edPlaca->SetText("ABC1D23");
    dialogo->edNumeroLacre->SetText("L-77");
    dialogo->DezeziDateTimeEdit3->SetTime(db::EncodeDateTime({1899, 12, 30, 7, 45}));
    return *dialogo;
  }
  // Prints the document type (0 guide, 1 certificate) with the print or preview button.
  void Imprime(F& f, int tipo, bool visualiza = false) {
    f.rgTipoDocumento->SetItemIndex(tipo);
    (visualiza ? f.B_Visualiza : f.B_Imprime)->Click();
  }
  const print::Trabalho& Ultimo() { return cap.Trabalhos().back(); }
  // The text of a page's line from `coluna` (1-based), `n` characters.
  static std::string Trecho(const print::Trabalho& t, int pagina, int linha, int coluna, size_t n = std::string::npos) {
    const std::string l = t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
    return l.size() < static_cast<size_t>(coluna) ? std::string() : l.substr(static_cast<size_t>(coluna - 1), n);
  }

  std::unique_ptr<F> dialogo;
  print::Captura cap;
};

}  // namespace certificado_teste
