// The Marvosa and Tronvale return forms: their golden pages, the item rows
// over continued pages (Marvosa's continued page one row shorter, so its
// "A TRANSPORTAR" never meets the authorisation text), the "KG" rows, the
// discount and Suframa rows, the returned invoices listed, Marvosa's ICMS
// notes, the carrier's number without a carrier, and the write-back.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/Pintura.h"
#include "platform/ui/Dialogs.h"
#include "printing/U_ImpressaoNotaDevolucaoMarvosaTronvale.h"
#include "printing/tests/NotaDevolucaoTeste.h"

namespace nota_devolucao_teste {
namespace {

constexpr const char* kMarvosa = "ImprimeNotaDevolucaoMarvosa";
constexpr const char* kTronvale = "ImprimeNotaDevolucaoTronvale";

class MarvosaTronvale : public NotaDevolucaoTeste {
 protected:
  void SetUp() override {
    NotaDevolucaoTeste::SetUp();
    RegistraLayoutsNotaDevolucaoMarvosaTronvale();
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_EQ(d.Name(), "PrintDialog1");
      return confirma;
    });
  }
  void TearDown() override {
    ui::DefineExecucaoDialogo(anterior_);
    RemoveLayoutImpressao(kMarvosa);
    RemoveLayoutImpressao(kTronvale);
    NotaDevolucaoTeste::TearDown();
  }
  void NovaCaptura() {
    captura.reset();  // the hooks of one capture at a time
    captura = std::make_unique<print::Captura>();
  }
  size_t PaginasDoTrabalho() { return captura->Trabalhos().at(0).paginas.size(); }
  std::string Trecho(int pagina, int linha, int coluna, size_t n = std::string::npos) {
    const std::string l = Linha(0, pagina, linha);
    return l.size() < static_cast<size_t>(coluna) ? std::string() : l.substr(static_cast<size_t>(coluna - 1), n);
  }
  int Conta(const std::string& texto) {
    const std::string s = Paginas();
    int n = 0;
    for (size_t p = s.find(texto); p != std::string::npos; p = s.find(texto, p + 1)) ++n;
    return n;
  }
  // `extras` more returned outgoing invoices of the client, without items.
  void MaisNotas(int devolucao, int extras) {
    for (int i = 1; i <= extras; ++i) {
      Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE,"
          " SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO) VALUES (:k, 1, :n, 'I', 100, 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'))",
          {{"k", devolucao * 10 + i}, {"n", devolucao * 10 + i}});
      Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
          " SEQUENCIAL_NOTA_SAIDA) VALUES (:k, :d, :k)",
          {{"k", devolucao * 10 + i}, {"d", devolucao}});
    }
  }
  void Suframa(const char* validade, int valida) {
    Sql("UPDATE TALVO_FIN.CLIENTE SET SUFRAMA = '200300400', DATA_VALIDADE_SUFRAMA = TO_DATE(:v, 'DD/MM/YYYY')"
        " WHERE CODIGO_CLIENTE = 100",
        {{"v", validade}});
    Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = :v WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1", {{"v", valida}});
  }

  bool confirma = true;
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

TEST_F(MarvosaTronvale, OneGoldenPageGridPerForm) {
  // The ICMS row's nature of sale, whose reverse nature the Marvosa item rows print.
  Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, CODIGO_NATUREZA_REVERSA)"
      " VALUES ('5101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 1202)");
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = '5101' WHERE ID_ITEM_GRUPO_ICMS = 1");
  const struct {
    const char* rotina;
    const char* arquivo;
    int linhas, colunas;
    bool preview;
    int dialogos;
  } casos[] = {{kMarvosa, "nota-devolucao-marvosa.txt", 72, 83, false, 1},
               {kTronvale, "nota-devolucao-tronvale.txt", 96, 175, true, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rotina);
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE IN (1, 2)");
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5000 WHERE CODIGO_EMPRESA = 1");
    NovaCaptura();
    dialogos = 0;
    Seleciona({1, 2});
    Imprime(c.rotina);
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    const print::Trabalho& t = captura->Trabalhos()[0];
    EXPECT_EQ(t.geometria.linhas, c.linhas);
    EXPECT_EQ(t.geometria.colunas, c.colunas);
    EXPECT_EQ(t.preview, c.preview);
    EXPECT_EQ(t.paginas.size(), 2u) << "one page a return";
    EXPECT_EQ(captura->ChamadasSetup(), 1);
    EXPECT_EQ(dialogos, c.dialogos);
    EXPECT_TRUE(print::CoincideComGolden(Paginas(), std::string("printing/tests/fixtures/") + c.arquivo));
    for (int d : {1, 2}) EXPECT_EQ(Situacao(d), "I");
    EXPECT_EQ(NumeroImpresso(1).AsFloat(), 5001);
    EXPECT_EQ(NumeroImpresso(2).AsFloat(), 5002);
    EXPECT_EQ(Sequencia(1), 5002);
    EXPECT_FALSE(session_->InTransaction());
    // Review picture: Marvosa's page of the firm client's return.
    if (c.rotina == std::string(kMarvosa) && qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")) {
      EXPECT_TRUE(print::ImagemDaPagina(t, 0, 96).save(
          QString::fromStdString(std::string(TALVO_SOURCE_DIR) + "/docs/screens/nota-devolucao-marvosa.png")));
    }
  }
}

// Marvosa: 11 rows on the first page (lines 25 to 35), "A TRANSPORTAR" on
// 36, the fill with its page line on 65 and the receipt on 69; a continued
// page opens with "DE TRANSPORTE" on 25 and holds 10 rows (26 to 35), so its
// "A TRANSPORTAR" stays on 36 and line 37 keeps the authorisation text alone.
TEST_F(MarvosaTronvale, MarvosaRowsBreakAfterElevenThenTen) {
  const struct {
    int itens;
    size_t paginas;
    int ultimaPagina, ultimaLinha;  // where the last row prints
  } casos[] = {{11, 1, 1, 35}, {12, 2, 2, 26}, {21, 2, 2, 35}, {22, 3, 3, 26}, {23, 3, 3, 27}};
  int id = 60;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.itens);
    NovaCaptura();
    Devolucao(id, 1, 5100 + id, c.itens);
    Seleciona({id});
    Imprime(kMarvosa);
    ASSERT_EQ(PaginasDoTrabalho(), c.paginas);
    EXPECT_NE(Linha(0, c.ultimaPagina, c.ultimaLinha).find("FIGADO BOVINO CONGELADO"), std::string::npos);
    EXPECT_EQ(Linha(0, c.ultimaPagina, c.ultimaLinha + 1), "");
    for (size_t p = 1; p < c.paginas; ++p) {
      const int pg = static_cast<int>(p);
      const std::string carregado = p == 1 ? "     110,00" : "     210,00";
      EXPECT_EQ(Trecho(pg, 36, 8), "A TRANSPORTAR..........................................." + carregado);
      EXPECT_EQ(Trecho(pg, 37, 8), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
      EXPECT_EQ(Trecho(pg, 47, 2, 10), "**********") << "the totals boxes filled";
      EXPECT_EQ(Trecho(pg, 65, 13), "Folha 0" + std::to_string(p) + " / 0" + std::to_string(c.paginas) + " - Continua...");
      EXPECT_EQ(Trecho(pg, 69, 71), "00" + std::to_string(5100 + id)) << "the receipt line on every page";
      EXPECT_EQ(Trecho(pg + 1, 25, 8), "DE TRANSPORTE..........................................." + carregado);
      EXPECT_EQ(Trecho(pg + 1, 6, 70), "00" + std::to_string(5100 + id)) << "the header again";
    }
    const int ultima = static_cast<int>(c.paginas);
    EXPECT_EQ(Trecho(ultima, 65, 13),
              c.paginas == 1 ? "" : "Folha 0" + std::to_string(c.paginas) + " / 0" + std::to_string(c.paginas));
    const std::string produtos = std::to_string(c.itens * 10) + ",00";
    EXPECT_EQ(Trecho(ultima, 47, 70), std::string(10 - produtos.size(), ' ') + produtos) << "the totals on the last page";
    EXPECT_EQ(Trecho(ultima, 60, 2), "NOTA FISCAL Nro. " + std::to_string(7000 + id) + " EMITIDA EM: 02/03/2026");
    EXPECT_EQ(Trecho(ultima, 69, 71), "00" + std::to_string(5100 + id));
    ++id;
  }
}

// Tronvale: 15 rows a page, lines 32 to 46 on the first, "A TRANSPORTAR" on
// 47, the page field on 89 and the number on 90; "DE TRANSPORTE" on 32 of a
// continued page and its 15 rows on 33 to 47.
TEST_F(MarvosaTronvale, TronvaleRowsBreakAfterFifteen) {
  const struct {
    int itens;
    size_t paginas;
    int ultimaPagina, ultimaLinha;
  } casos[] = {{15, 1, 1, 46}, {16, 2, 2, 33}, {30, 2, 2, 47}, {31, 3, 3, 33}};
  int id = 60;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.itens);
    NovaCaptura();
    Devolucao(id, 1, 5100 + id, c.itens);
    Seleciona({id});
    Imprime(kTronvale);
    ASSERT_EQ(PaginasDoTrabalho(), c.paginas);
    EXPECT_NE(Linha(0, c.ultimaPagina, c.ultimaLinha).find("FIGADO BOVINO CONGELADO"), std::string::npos);
    EXPECT_EQ(Linha(0, c.ultimaPagina, c.ultimaLinha + 1), "");
    for (size_t p = 1; p < c.paginas; ++p) {
      const int pg = static_cast<int>(p);
      const std::string carregado = p == 1 ? "     150,00" : "     300,00";
      EXPECT_EQ(Trecho(pg, p == 1 ? 47 : 48, 8), "A TRANSPORTAR..........................................." + carregado);
      EXPECT_EQ(Trecho(pg, 60, 3, 10), "**********");
      EXPECT_EQ(Trecho(pg, 72, 150), "**********");
      EXPECT_EQ(Trecho(pg, 89, 153), "0" + std::to_string(p) + " / 0" + std::to_string(c.paginas));
      EXPECT_EQ(Trecho(pg, 90, 151), "00" + std::to_string(5100 + id));
      EXPECT_EQ(Trecho(pg, 50, 2), "") << "the returned invoices only on the last page";
      EXPECT_EQ(Trecho(pg + 1, 32, 8), "DE TRANSPORTE..........................................." + carregado);
    }
    const int ultima = static_cast<int>(c.paginas);
    EXPECT_EQ(Trecho(ultima, 89, 153),
              c.paginas == 1 ? "" : "0" + std::to_string(c.paginas) + " / 0" + std::to_string(c.paginas));
    EXPECT_EQ(Trecho(ultima, 51, 2), "NOTA FISCAL Nro. " + std::to_string(7000 + id) + " EMITIDA EM: 02/03/2026");
    EXPECT_EQ(Trecho(ultima, 90, 151), "00" + std::to_string(5100 + id));
    ++id;
  }
}

// A carry of nothing waits: no "DE TRANSPORTE" until a row has brought a value.
TEST_F(MarvosaTronvale, ACarryOfNothingWaitsForAValue) {
  Devolucao(60, 1, 5160, 13);
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM SET VALOR_UNITARIO = 0 WHERE ID_DEVOLUCAO_CLIENTE_ITEM <= 106011");
  Seleciona({60});
  Imprime(kMarvosa);
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_EQ(Trecho(1, 36, 8), "A TRANSPORTAR...........................................       0,00");
  EXPECT_NE(Linha(0, 2, 25).find("FIGADO"), std::string::npos) << "the twelfth row opens the page";
  EXPECT_EQ(Trecho(2, 26, 8), "DE TRANSPORTE...........................................      10,00")
      << "carried before the first row after a value";
  EXPECT_NE(Linha(0, 2, 27).find("FIGADO"), std::string::npos);
}

// Product rows by code (Marvosa), a "KG" row with its quantity after the cut
// description and its weight in the quantity column, the discount rows after
// the products, the ICMS rate only for a client without Suframa.
TEST_F(MarvosaTronvale, MarvosaItemRows) {
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
      " ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS) VALUES (3, '0500', 'SEBO BOVINO INDUSTRIAL', 'UN', 1, 1)");
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (13, 3001, 3, 3, 30, 2)");
  // Without a nature of operation the row's own column stays empty and the description shows whole.
  Sql("DELETE FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2001");
  Seleciona({1});
  Imprime(kMarvosa);
  EXPECT_EQ(Trecho(1, 25, 2), "  500 SEBO BOVINO INDUSTRIAL      0201000 UN      3,000   2,00       6,00 12")
      << "entered last, printed first";
  EXPECT_EQ(Trecho(1, 26, 2), " 1010 PICANHA BOVINA RESFR - 002  0201000 KG     20,000  25,00     500,00 12")
      << "a KG row: 20 characters and the quantity, the weight in the quantity column";
  EXPECT_EQ(Trecho(1, 27, 2), " 2020 FIGADO BOVINO CONGELADO     0201000 CX      1,000  40,00      40,00 12")
      << "27 characters and the quantity";
  EXPECT_EQ(Trecho(1, 28, 8), "DESCONTO CONCEDIDO.......:  2.50%                             13,50");
  EXPECT_EQ(Trecho(1, 29, 8), "DESCONTO PROMOCIONAL.....:  0.00%                              0,00");
  EXPECT_EQ(Linha(0, 1, 30), "") << "the other kind of discount is left out";
  NovaCaptura();
  Suframa("31/12/2027", 0);
  Imprime(kMarvosa);
  EXPECT_EQ(Trecho(1, 25, 76), "") << "a Suframa client's rows show no rate";
  EXPECT_EQ(Linha(0, 1, 30), "") << "no Suframa row: the category does not check it";
}

// One Suframa row per returned invoice whose category checks it, while the
// registration is valid on the invoice's date, after the discount rows.
TEST_F(MarvosaTronvale, OneSuframaRowPerInvoiceWhileTheRegistrationIsValid) {
  const struct {
    const char* validade;
    int valida;
    int linhas;
  } casos[] = {{"31/12/2027", 1, 4}, {"02/03/2026", 1, 4}, {"01/03/2026", 1, 0}, {"31/12/2027", 0, 0}};
  Devolucao(40, 1, 5140, 2);
  MaisNotas(40, 3);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.validade) + " " + std::to_string(c.valida));
    Suframa(c.validade, c.valida);
    for (const char* r : {kMarvosa, kTronvale}) {
      NovaCaptura();
      Seleciona({40});
      Imprime(r);
      EXPECT_EQ(Conta("Cod. Suframa: 200300400"), c.linhas) << r << ": once per invoice, not per item";
      if (c.linhas > 0) {
        const int primeira = r == std::string(kMarvosa) ? 27 : 34;
        EXPECT_EQ(Trecho(1, primeira, r == std::string(kMarvosa) ? 8 : 11), "Cod. Suframa: 200300400") << r;
        EXPECT_EQ(Linha(0, 1, primeira).find(','), std::string::npos) << r << ": no value";
      }
    }
  }
}

// Marvosa lists three returned invoices and Tronvale six; Marvosa's ICMS
// notes of the first invoice follow two lines below the last one listed,
// only when the ICMS base differs from the products, in pieces of 70, three at most.
TEST_F(MarvosaTronvale, ReturnedInvoicesAndMarvosasIcmsNotes) {
  std::string nota;
  for (int k = 0; k < 25; ++k) nota += std::string(1, static_cast<char>('A' + k)) + "23456789\r\n";
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = :o WHERE ID_ITEM_GRUPO_ICMS = 1", {{"o", nota}});
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO)"
      " VALUES (901, 1007, 2)");
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO)"
      " VALUES (902, 1004, 2)");
  const struct {
    int devolucao;
    const char* rotina;
    int ultimaListada;  // line of the last listed invoice
    int observacao;     // first line of the note, 0: none
  } casos[] = {{7, kMarvosa, 62, 64}, {7, kTronvale, 56, 0}, {4, kMarvosa, 60, 62}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.devolucao) + " " + c.rotina);
    NovaCaptura();
    Seleciona({c.devolucao});
    Imprime(c.rotina);
    const int cabecalho = c.rotina == std::string(kMarvosa) ? 59 : 50;
    EXPECT_EQ(Trecho(1, cabecalho, 2), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Trecho(1, cabecalho + 1, 2, 21), "NOTA FISCAL Nro. 700" + std::to_string(c.devolucao));
    EXPECT_NE(Trecho(1, c.ultimaListada, 2).find("NOTA FISCAL Nro. "), std::string::npos);
    EXPECT_EQ(Trecho(1, c.ultimaListada + 1, 2), "") << "no further invoice";
    if (c.observacao) {
      EXPECT_EQ(Trecho(1, c.observacao, 2, 70), "A23456789 B23456789 C23456789 D23456789 E23456789 F23456789 G23456789");
      EXPECT_EQ(Trecho(1, c.observacao + 2, 2, 10), "O23456789 ");
      EXPECT_EQ(Trecho(1, c.observacao + 3, 2, 60), "") << "210 characters at most";
    }
  }
  // The same base as the products: no note.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 2007");
  NovaCaptura();
  Seleciona({7});
  Imprime(kMarvosa);
  EXPECT_EQ(Trecho(1, 64, 2), "");
}

// The carrier's number: masked when it has digits, "." and an empty one
// (no carrier) printed as stored instead of failing the print.
TEST_F(MarvosaTronvale, TheCarriersNumberWithoutACarrierPrintsAsStored) {
  const struct {
    const char* cgc;  // nullptr: the entry invoice has no carrier
    const char* impresso;
  } casos[] = {{"55666777000188", "55.666.777/0001-88"},
               {"1234567000190", "01.234.567/0001-90"},
               {".", "."},
               {"", ""},
               {nullptr, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cgc ? c.cgc : "(none)");
    if (c.cgc)
      Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET CGC = :c WHERE SEQUENCIAL_TRANSPORTADORA = 1", {{"c", std::string(c.cgc)}});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = :t WHERE SEQUENCIAL_NOTA_ENTRADA = 2001",
        {{"t", c.cgc ? db::Value(1) : db::Value()}});
    for (const char* r : {kMarvosa, kTronvale}) {
      const bool marvosa = r == std::string(kMarvosa);
      NovaCaptura();
      Seleciona({1});
      ASSERT_NO_THROW(Imprime(r)) << r;
      ASSERT_EQ(captura->Trabalhos().size(), 1u) << r;
      EXPECT_EQ(Trecho(1, marvosa ? 52 : 67, marvosa ? 65 : 135), c.impresso) << r;
      EXPECT_EQ(Trecho(1, marvosa ? 52 : 67, 2, 9), c.cgc ? "TRANSPORT" : "O PROPRIO") << r;
    }
  }
}

// The client's number, registration and gross weight by the client's kind.
TEST_F(MarvosaTronvale, TheClientsNumberByItsKind) {
  const struct {
    int devolucao;
    const char* numero;
    const char* inscricao;
    bool pesoBruto;
  } casos[] = {{1, "12.345.678/0001-90", "110042490114", false}, {2, "00.000.000/0000-00", "ISENTO", true},
               {3, "123.456.789-09", "9988", false}};
  for (const auto& c : casos)
    for (const char* r : {kMarvosa, kTronvale}) {
      SCOPED_TRACE(std::to_string(c.devolucao) + " " + r);
      const bool marvosa = r == std::string(kMarvosa);
      NovaCaptura();
      Seleciona({c.devolucao});
      Imprime(r);
      EXPECT_EQ(Trecho(1, marvosa ? 14 : 15, marvosa ? 53 : 110, std::string(c.numero).size() + 1), c.numero + std::string(" "));
      EXPECT_EQ(Trecho(1, marvosa ? 18 : 20, marvosa ? 53 : 115, 12), c.inscricao);
      const std::string peso = Trecho(1, marvosa ? 56 : 72, marvosa ? 56 : 90, 10);
      EXPECT_EQ(peso.find_first_not_of(' ') == std::string::npos, !c.pesoBruto) << "[" << peso << "]";
    }
}

// An entry invoice printed or cancelled before prints with its number and writes nothing.
TEST_F(MarvosaTronvale, APrintedOrCancelledEntryInvoiceIsNotWrittenBack) {
  for (const char* r : {kMarvosa, kTronvale}) {
    SCOPED_TRACE(r);
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 2002");
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE IN (1, 2)");
    NovaCaptura();
    Seleciona({2, 3, 1});
    Imprime(r);
    ASSERT_EQ(PaginasDoTrabalho(), 3u);
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(NumeroImpresso(1).AsFloat(), 5001);
    EXPECT_EQ(Situacao(2), "G");
    EXPECT_TRUE(NumeroImpresso(2).IsNull());
    EXPECT_EQ(NumeroImpresso(3).AsFloat(), 5003);
    EXPECT_EQ(Sequencia(1), 5001);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5000 WHERE CODIGO_EMPRESA = 1");
  }
}

// Marvosa's print dialog cancelled: no job, nothing written. An empty
// selection opens the job (and Setup) and closes it without a page; a
// return without items prints its frame.
TEST_F(MarvosaTronvale, ACancelledDialogPrintsNothingAndAnEmptySelectionNoPage) {
  confirma = false;
  Seleciona({1});
  Imprime(kMarvosa);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(captura->ChamadasSetup(), 0);
  EXPECT_EQ(Situacao(1), "G");
  confirma = true;
  for (const char* r : {kMarvosa, kTronvale}) {
    NovaCaptura();
    Seleciona({});
    Imprime(r);
    size_t paginas = 0;
    for (const auto& t : captura->Trabalhos()) paginas += t.paginas.size();
    EXPECT_EQ(paginas, 0u) << r;
    EXPECT_EQ(captura->ChamadasSetup(), 1) << r;
  }
  // A return without items: its frame on one page, no page line.
  Devolucao(90, 1, 5190, 0);
  for (const char* r : {kMarvosa, kTronvale}) {
    const bool marvosa = r == std::string(kMarvosa);
    NovaCaptura();
    Seleciona({90});
    Imprime(r);
    ASSERT_EQ(PaginasDoTrabalho(), 1u) << r;
    EXPECT_EQ(Linha(0, 1, marvosa ? 25 : 32), "") << r;
    EXPECT_EQ(Trecho(1, marvosa ? 60 : 51, 2), "NOTA FISCAL Nro. 7090 EMITIDA EM: 02/03/2026") << r;
    EXPECT_EQ(Linha(0, 1, marvosa ? 65 : 89), "") << r;
    EXPECT_EQ(Situacao(90), "I") << r;
    Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE = 90");
  }
}

// Tronvale's preview closed without printing writes nothing.
TEST_F(MarvosaTronvale, TronvalesPreviewClosedUnprintedWritesNothing) {
  captura->ImprimeDoPreview(false);
  Seleciona({1});
  Imprime(kTronvale);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Situacao(1), "G");
  EXPECT_EQ(Sequencia(1), 5000);
}

}  // namespace
}  // namespace nota_devolucao_teste
