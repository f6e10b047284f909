// The item loop the certificate and guide layouts with a closing block share:
// the pages of items, the page sums the blocks print, "CONTINUA...", the
// first row's consignee and destination the DIVERSOS decision compares with,
// and the observation and fill lines after the items.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "printing/CertificadoItens.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using certificado::AreaItens;
using certificado::ItensCertificado;
using Continua = ItensCertificado::Continua;

// What the closing block found each time it ran.
struct BlocoVisto {
  int pagina, linha;
  double quantidade, peso;        // the loop's page sums
  double totalQtde, totalPeso;    // the dialog's totals
};

class ItensCertificadoTeste : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (1, 'FRIGORIFICO TESTE', 'MS', 'CAMPO GRANDE', '1234')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO) VALUES ('METODO_A')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)"
             " VALUES (7, 'ACOUGUE CENTRAL', 'SAO PAULO', 'SP', 'RUA A', '10')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)"
             " VALUES (8, 'MERCADO NORTE', 'MANAUS', 'AM', 'RUA B', '20')",
         })
      Sql(s);
    Nota(500, 4711, 7);
  }
  void TearDown() override {
    dialogo.reset();
    LadoFaturamentoTeste::TearDown();
  }
  void Nota(int seq, int numero, int cliente) {
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO,"
        " CODIGO_CLIENTE, DATA_EMISSAO) VALUES (:s, 1, :n, 'I', :c, :d)",
        {{"s", seq}, {"n", numero}, {"c", cliente}, {"d", 45000.0}});
  }
  // `n` items "ITEM 01" … in description order, quantity k and weight k + 0.1.
  void Itens(int n, int nota = 500, int desde = 1) {
    for (int k = desde; k < desde + n; ++k) {
      char d[16];
      std::snprintf(d, sizeof d, "ITEM %02d", k);
      Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
          " DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (:s, :n, :d, 'CX', :q, :w)",
          {{"s", k}, {"n", nota}, {"d", std::string(d)}, {"q", k}, {"w", k + 0.1}});
    }
  }
  F& Dialogo() {
    dialogo.reset(ui::Form::Create<F>(nullptr, DocumentoCertificado{1, 500, "CAMPO GRANDE - MS", "FRIGORIFICO TESTE"}));
    dialogo->FormShow(nullptr);
    dialogo->Q_Relatorio.Close();
    dialogo->Q_Relatorio.ParamByName("NOTA_SAIDA").SetAsInteger(500);
    dialogo->Q_Relatorio.Open();
    dialogo->RDprint1.TamanhoQteLinhas = 44;
    dialogo->RDprint1.TamanhoQteColunas = 136;
    return *dialogo;
  }
  // A form of `capacidade` lines from line 10, "CONTINUA..." at column 100,
  // whose block prints "BLOCO" on line 30 and, when `move`, leaves the line on 31.
  ItensCertificado Laco(F& f, int capacidade, bool move = false) {
    return ItensCertificado(f, AreaItens{10, capacidade, 100}, [this, move](ItensCertificado& l) {
      blocos.push_back({l.f.RDprint1.PaginaAtual(), l.linha, l.somaQuantidade, l.somaPeso, l.f.Total_Quantidade,
                        l.f.Total_Peso});
      certificado::ImprimeComprimido(l.f, 30, 5, "BLOCO");
      if (move) l.linha = 31;
    });
  }
  static void ItemSimples(F& f, int linha) {
    certificado::ImprimeComprimido(f, linha, 5, certificado::Txt(f.Q_Relatorio, "DESCRICAO"));
  }
  const print::Trabalho& Roda(F& f, const std::function<void()>& corpo) {
    f.RDprint1.Abrir();
    corpo();
    f.RDprint1.Fechar();
    return cap.Trabalhos().back();
  }

  std::unique_ptr<F> dialogo;
  std::vector<BlocoVisto> blocos;
  print::Captura cap;
};

// Pages of items: the page breaks before an item that finds the area full,
// the block of each page sees that page's sums, "CONTINUA..." goes on the
// page's last item line; exactly a page of items breaks nothing.
TEST_F(ItensCertificadoTeste, ItemsRunOverPagesWithEachPagesSums) {
  struct Caso {
    int itens, capacidade, paginas;
  } casos[] = {{7, 3, 3}, {3, 3, 1}, {1, 3, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.itens) + " itens");
    Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
    Itens(c.itens);
    blocos.clear();
    F& f = Dialogo();
    ItensCertificado laco = Laco(f, c.capacidade);
    const print::Trabalho& t = Roda(f, [&] {
      laco.ImprimeItens([&](int linha) { ItemSimples(f, linha); });
      laco.Fecha();
    });
    ASSERT_EQ(static_cast<int>(t.paginas.size()), c.paginas);
    ASSERT_EQ(static_cast<int>(blocos.size()), c.paginas);
    int item = 1;
    for (int p = 0; p < c.paginas; ++p) {
      SCOPED_TRACE("pagina " + std::to_string(p + 1));
      const print::Pagina& pg = t.paginas[static_cast<size_t>(p)];
      double qtde = 0;
      int naPagina = 0;
      for (int l = 10; l < 10 + c.capacidade && item <= c.itens; ++l, ++item, ++naPagina) {
        char d[16];
        std::snprintf(d, sizeof d, "ITEM %02d", item);
        EXPECT_EQ(pg.Texto(l).substr(4, 7), d);
        qtde += item;
      }
      EXPECT_EQ(blocos[static_cast<size_t>(p)].pagina, p + 1);
      EXPECT_EQ(blocos[static_cast<size_t>(p)].linha, 10 + naPagina);
      EXPECT_DOUBLE_EQ(blocos[static_cast<size_t>(p)].quantidade, qtde);
      EXPECT_DOUBLE_EQ(blocos[static_cast<size_t>(p)].peso, qtde + 0.1 * naPagina);
      // The dialog's totals are the page's when its block prints.
      EXPECT_DOUBLE_EQ(blocos[static_cast<size_t>(p)].totalQtde, qtde);
      const bool continua = p + 1 < c.paginas;
      const std::string ultima = pg.Texto(10 + c.capacidade - 1);
      EXPECT_EQ(ultima.find("CONTINUA...") == 99, continua) << ultima;
      EXPECT_EQ(pg.Texto(30).substr(4), "BLOCO");
    }
    EXPECT_EQ(laco.ultimaLinha, 10 + (c.itens - 1) % c.capacidade);
    EXPECT_TRUE(f.Q_Relatorio.Eof());
  }
}

// The dialog's first-row values are set before each DIVERSOS check, so the
// decision compares the first row with the second (with itself when alone)
// and holds for the dialog's later prints.
TEST_F(ItensCertificadoTeste, DiversosComparesTheFirstRowWithTheSecond) {
  struct Caso {
    int linhas;          // the second row another client's
    bool outroDestino;   // in another city
    bool diversos;
  } casos[] = {{1, true, false}, {2, true, true}, {2, false, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.linhas) + (c.outroDestino ? " outro destino" : " mesmo destino"));
    Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
    Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
    Nota(500, 4711, 7);
    Itens(1, 500, 1);
    F& f = Dialogo();
    // Two clients in one document: a statement of two rows stands in.
    if (c.linhas == 2) {
      f.Q_Relatorio.Close();
      f.Q_Relatorio.SQL().SetText(
          "SELECT 'ITEM 01' DESCRICAO, 1 QUANTIDADE, 1 PESO, 'ACOUGUE CENTRAL' CONSIGNATARIO,"
          " 'SAO PAULO - SP' DESTINO FROM DUAL UNION ALL"
          " SELECT 'ITEM 02', 2, 2, 'MERCADO NORTE', :D2 FROM DUAL");
      f.Q_Relatorio.ParamByName("D2").SetAsString(c.outroDestino ? "MANAUS - AM" : "SAO PAULO - SP");
      f.Q_Relatorio.Open();
    }
    ItensCertificado laco = Laco(f, 5);
    Roda(f, [&] { laco.ImprimeItens([&](int linha) { ItemSimples(f, linha); }); });
    EXPECT_EQ(f.ImprimeDiversos, c.diversos);
    EXPECT_TRUE(f.ChecouDiversos);
    EXPECT_EQ(f.Consignatario_Ini, "ACOUGUE CENTRAL");
    EXPECT_EQ(f.Destino_Ini, "SAO PAULO - SP");
    // A second print on the dialog keeps the decision.
    f.Q_Relatorio.Close();
    f.Q_Relatorio.Open();
    ItensCertificado outra = Laco(f, 5);
    Roda(f, [&] { outra.ImprimeItens([&](int linha) { ItemSimples(f, linha); }); });
    EXPECT_EQ(f.ImprimeDiversos, c.diversos);
  }
}

// After the items: observation lines one a line of the area, the page
// breaking before a line that finds it full ("CONTINUA..." where asked), then
// the fill down to the area's last line.
TEST_F(ItensCertificadoTeste, ObservationAndFillAfterTheItems) {
  Itens(3);
  struct Caso {
    Continua onde;
    bool move;
    int continuaEm;  // line of "CONTINUA..." on page 1, 0 none
  } casos[] = {
      {Continua::OndeOBlocoPara, true, 31},
      {Continua::UltimoItem, false, 12},
      {Continua::Nenhum, false, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.continuaEm);
    blocos.clear();
    F& f = Dialogo();
    ItensCertificado laco = Laco(f, 4, c.move);
    const print::Trabalho& t = Roda(f, [&] {
      laco.ImprimeItens([&](int linha) { ItemSimples(f, linha); });
      laco.ImprimeLinhas({"OBS: A", "B", "C"}, 5, c.onde, "****");
      laco.Fecha();
    });
    ASSERT_EQ(t.paginas.size(), 2u);
    const print::Pagina& p1 = t.paginas[0];
    const print::Pagina& p2 = t.paginas[1];
    EXPECT_EQ(p1.Texto(13).substr(4), "OBS: A");
    for (int l = 1; l <= 44; ++l)
      if (l != c.continuaEm) { EXPECT_EQ(p1.Texto(l).find("CONTINUA"), std::string::npos) << l; }
    if (c.continuaEm) { EXPECT_EQ(p1.Texto(c.continuaEm).substr(99), "CONTINUA..."); }
    EXPECT_EQ(p2.Texto(10).substr(4), "B");
    EXPECT_EQ(p2.Texto(11).substr(4), "C");
    EXPECT_EQ(p2.Texto(12).substr(4), "****");
    EXPECT_EQ(p2.Texto(13).substr(4), "****");
    EXPECT_EQ(p2.Texto(14), "");
    // The observation's page has no item lines: its sums are zero.
    ASSERT_EQ(blocos.size(), 2u);
    EXPECT_EQ(blocos[1].quantidade, 0);
    EXPECT_DOUBLE_EQ(blocos[1].totalQtde, 6);  // the dialog keeps the last item page's
  }
}

TEST_F(ItensCertificadoTeste, MasksAndTextsOfTheDataBlocks) {
  EXPECT_EQ(certificado::PesoItem(1234.5).size(), 15u);
  EXPECT_EQ(certificado::PesoItem(1234.5), std::string(6, ' ') + db::FormatFloat(",0.000", 1234.5));
  EXPECT_EQ(certificado::QuantidadeItem(12), std::string(5, ' ') + db::FormatFloat(",0.00", 12));
  // A number wider than its place is never cut.
  EXPECT_EQ(certificado::QuantidadeItem(123456789).size(), db::FormatFloat(",0.00", 123456789).size());

  Itens(1);
  F& f = Dialogo();
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO) VALUES (1, 0)");
  struct Caso {
    int dados;
    const char *meio, *placa, *transporte;
  } casos[] = {
      {1, " ", "", "RODOVIARIO"},
      {1, "CARRETA", "ABC1234", "RODOVIARIO - CARRETA - ABC1234"},
      {1, "", "ABC1234", "RODOVIARIO - ABC1234"},
      {0, "  ", "", ""},
      {0, "CARRETA", "", "CARRETA"},
      {0, "", "ABC1234", "RODOVIARIO - ABC1234"},
      {0, "CARRETA", "ABC1234", "CARRETA - ABC1234"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.transporte);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :d", {{"d", c.dados}});
    f.Q_Verifica_Imprime_Dados.Close();
    f.Q_Verifica_Imprime_Dados.Open();
    f.edMeioTransporte->SetText(c.meio);
    f.edPlaca->SetText(c.placa);
    EXPECT_EQ(certificado::TextoTransporte(f), c.transporte);
  }
  f.EdtSif->SetText("77");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0");
  f.Q_Verifica_Imprime_Dados.Close();
  f.Q_Verifica_Imprime_Dados.Open();
  EXPECT_EQ(certificado::TextoOrigem(f), "- S.I.F 77");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1");
  f.Q_Verifica_Imprime_Dados.Close();
  f.Q_Verifica_Imprime_Dados.Open();
  EXPECT_EQ(certificado::TextoOrigem(f), "  - S.I.F 1234");  // MARCA blank: ' '
  EXPECT_EQ(certificado::HoraLacre(f), "");
  f.DezeziDateTimeEdit3->SetTime(db::EncodeDateTime({1899, 12, 30, 7, 45}));
  EXPECT_NE(certificado::HoraLacre(f).find("07:45"), std::string::npos);
}

}  // namespace
