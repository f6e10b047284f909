// The Vessaro family's certificates and transit guides printed from the
// certificate and guide dialog of an invoiced document: page flow of items,
// observation and "x" rows, page totals, the closing blocks, the edible form,
// the DIVERSOS decision and one golden page set per layout.
#include <gtest/gtest.h>

#include <QString>
#include <stdexcept>
#include <memory>
#include <vector>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/Pintura.h"
#include "printing/FormaVessaroAvulsa.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
constexpr int kGuia = 0, kCertificado = 1;

#define EXPORTA(nome, tipo, rotina)                                                  \
  {nome, TipoImpressao::tipo, rotina, [](void* a) { ImprimeLayout(rotina, TipoImpressao::tipo, a); }, nullptr}
const ExportacaoImpressao kExportacoes[] = {
    EXPORTA("ex_impressao_certificado_sanitario_vessaro", CertificadoSanitario, "ImprimeCertificadoAvulsoVessaro"),
    EXPORTA("ex_impressao_certificado_sanitario_vessaro_talpeda", CertificadoSanitario,
            "ImprimeCertificadoAvulsoVessaroTalpeda"),
    EXPORTA("ex_impressao_certificado_sanitario_vessaro_morvilo", CertificadoSanitario,
            "ImprimeCertificadoAvulsoVessaroMorvilo"),
    EXPORTA("ex_ImpressaoCertificadoSanitarioVessaroQuarne", CertificadoSanitario,
            "ImprimeCertificadoAvulsoVessaroQuarne"),
    EXPORTA("ex_impressao_certificado_sanitario_ternilo", CertificadoSanitario, "ImprimeCertificadoAvulsoTernilo"),
    EXPORTA("ex_impressao_guia_transito_vessaro", GuiaTransito, "ImprimeGuiaTransitoAvulsoVessaro"),
    EXPORTA("ex_impressao_guia_transito_vessaro_talpeda", GuiaTransito, "ImprimeGuiaTransitoAvulsoVessaroTalpeda"),
    EXPORTA("ex_ImpressaoGuiaTransitoVessaroQuarne", GuiaTransito, "ImprimeGuiaTransitoAvulsoVessaroQuarne"),
    EXPORTA("ex_impressao_guia_transito_fenzola", GuiaTransito, "ImprimeGuiaTransitoAvulsoFenzola"),
    EXPORTA("ex_impressao_guia_transito_quarne", GuiaTransito, "ImprimeGuiaTransitoAvulsoQuarne"),
};
#undef EXPORTA

// A text of n characters that shows where every character went.
std::string Texto(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + (i / 10) % 26);
  return s;
}

class VessaroAvulso : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
    RegistraLayoutsCertificadoGuiaVessaroAvulso();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (1, 'FRIGORIFICO VESSARO', 'MS', 'CAMPO GRANDE', '1234')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO) VALUES ('METODO_A')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO, SERIE_CERTIFICADO,"
             " GRAUS_CERTIFICADO, VIAS_CERTIFICADO, INFORMAR_NUMERO_SIF) VALUES (1, 0, '2', 0, 3, 0)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)"
             " VALUES (7, 'ACOUGUE CENTRAL', 'SAO PAULO', 'SP', 'RUA A', '10')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUMES, COMESTIVEL)"
             " VALUES (1, '1010', 'CARNE', 'CAIXA', 1)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUMES, COMESTIVEL)"
             " VALUES (2, '2020', 'SEBO', 'SACO', 0)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO,"
             " CODIGO_CLIENTE) VALUES (500, 1, 4711, 'I', 7)",
         })
      Sql(s);
  }
  void TearDown() override {
    dialogo.reset();
    for (const auto& e : kExportacoes) {
      RemoveExportacaoImpressao(e.nome);
      RemoveLayoutImpressao(e.rotina);
    }
    LadoFaturamentoTeste::TearDown();
  }

  // n items "PRODUTO 01" … of 10 kg and 1 package each, of the product given.
  void Itens(int n, const char* produto = "1010", int desde = 1) {
    for (int i = desde; i < desde + n; ++i) {
      char d[24];
      std::snprintf(d, sizeof d, "PRODUTO %02d", i);
      Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
          " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (:s, 500, :p, :d, 'KG', 1, 10)",
          {{"s", i}, {"p", std::string(produto)}, {"d", std::string(d)}});
    }
  }
  F& Dialogo() {
    dialogo.reset(ui::Form::Create<F>(nullptr, DocumentoCertificado{1, 500, "CAMPO GRANDE - MS", "FRIGORIFICO VESSARO"}));
    dialogo->FormShow(nullptr);
    dialogo->Hoje = [] { return db::EncodeDate(2026, 3, 14); };
    return *dialogo;
  }
  // Prints the configured layout of the kind on a fresh dialog (or the one given).
  const print::Trabalho& Imprime(int tipo, const std::string& nome, const std::string& obs = "", F* f = nullptr,
                                 bool visualiza = false) {
    Sql(tipo == kGuia ? "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :n"
                      : "UPDATE TALVO.CONFIG_TALVO SET IMPRIME_CERTIFICADO_INSPECAO = :n",
        {{"n", nome}});
    F& d = f ? *f : Dialogo();
    d.Memo1->SetText(obs);
    d.rgTipoDocumento->SetItemIndex(tipo);
    const size_t antes = cap.Trabalhos().size();
    (visualiza ? d.B_Visualiza : d.B_Imprime)->Click();
    EXPECT_EQ(cap.Trabalhos().size(), antes + 1);
    if (cap.Trabalhos().size() == antes) throw std::runtime_error("the click printed nothing");
    return cap.Trabalhos().back();
  }

  // The item area of a page as one character a line: I item, x "x" row,
  // o observation piece, . blank.
  static std::string Area(const print::Pagina& p, int primeira, int capacidade) {
    std::string s;
    for (int l = primeira; l < primeira + capacidade; ++l) {
      const QString t = QString::fromStdString(p.Texto(l)).trimmed();
      s += t.isEmpty() ? '.' : t.startsWith("xxxxxxxxxx") ? 'x' : t.contains("PRODUTO") ? 'I' : 'o';
    }
    return s;
  }
  static std::string Areas(const print::Trabalho& t, int primeira, int capacidade) {
    std::string s;
    for (const print::Pagina& p : t.paginas) s += (s.empty() ? "" : "|") + Area(p, primeira, capacidade);
    return s;
  }
  // The text of a page from a column on, n characters, without outer blanks.
  static std::string Em(const print::Pagina& p, int linha, int coluna, int n = 200) {
    return QString::fromStdString(p.Texto(linha)).mid(coluna - 1, n).trimmed().toStdString();
  }
  // Every observation piece of the job, in order.
  static std::string Observacoes(const print::Trabalho& t, int primeira, int capacidade, int coluna) {
    std::string s;
    for (const print::Pagina& p : t.paginas)
      for (int l = primeira; l < primeira + capacidade; ++l)
        if (Area(p, l, 1) == "o") s += Em(p, l, coluna);
    return s;
  }

  std::unique_ptr<F> dialogo;
  print::Captura cap;
};

// Page flow of the certificates and guides, as the clerk sees the item areas.
TEST_F(VessaroAvulso, PageFlowOfItemsObservationAndFillers) {
  struct Caso {
    int tipo;
    const char* nome;
    const char* produto;
    int itens, observacao;
    int primeira, capacidade;
    const char* areas;
  };
  const char* cv = "ex_impressao_certificado_sanitario_vessaro";
  const char* gv = "ex_impressao_guia_transito_vessaro";
  const Caso casos[] = {
      // Vessaro certificate, edible: items from 16, 18 a page
      {kCertificado, cv, "1010", 5, 0, 16, 18, "IIIIIxxxxxxxxxxxxx"},
      {kCertificado, cv, "1010", 18, 0, 16, 18, "IIIIIIIIIIIIIIIIII"},
      {kCertificado, cv, "1010", 19, 0, 16, 18, "IIIIIIIIIIIIIIIIII|Ixxxxxxxxxxxxxxxxx"},
      {kCertificado, cv, "1010", 10, 200, 16, 18, "IIIIIIIIIIxxxxxxoo"},
      {kCertificado, cv, "1010", 30, 100, 16, 18, "IIIIIIIIIIIIIIIIIo|IIIIIIIIIIIIIxxxxo"},
      {kCertificado, cv, "1010", 35, 100, 16, 18, "IIIIIIIIIIIIIIIIIo|IIIIIIIIIIIIIIIIII|xxxxxxxxxxxxxxxxxo"},
      {kCertificado, cv, "1010", 33, 200, 16, 18, "IIIIIIIIIIIIIIIIoo|IIIIIIIIIIIIIIIIIo|xxxxxxxxxxxxxxxxo."},
      // 2 000 characters: 8 lines a page until every character has printed
      {kCertificado, cv, "1010", 5, 2000, 16, 18,
       "IIIIIxxxxxoooooooo|xxxxxxxxxxoooooooo|xxxxxxxxxxo......."},
      // inedible: from 19, 14 a page
      {kCertificado, cv, "2020", 5, 0, 19, 14, "IIIIIxxxxxxxxx"},
      {kCertificado, cv, "2020", 14, 100, 19, 14, "IIIIIIIIIIIIIo|Ixxxxxxxxxxxxo"},
      // Talpeda: 12 from 17; Morvilo: 16 from 20; Ternilo edible 16 from 18, inedible 14
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro_talpeda", "1010", 13, 0, 17, 12,
       "IIIIIIIIIIII|Ixxxxxxxxxxx"},
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro_talpeda", "2020", 5, 200, 17, 12, "IIIIIxxxxxoo"},
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro_morvilo", "1010", 17, 0, 20, 16,
       "IIIIIIIIIIIIIIII|Ixxxxxxxxxxxxxxx"},
      {kCertificado, "ex_ImpressaoCertificadoSanitarioVessaroQuarne", "2020", 2, 0, 16, 18, "IIxxxxxxxxxxxxxxxx"},
      {kCertificado, "ex_impressao_certificado_sanitario_ternilo", "1010", 10, 100, 18, 16, "IIIIIIIIIIxxxxxo"},
      {kCertificado, "ex_impressao_certificado_sanitario_ternilo", "2020", 14, 0, 18, 14, "IIIIIIIIIIIIII"},
      // Vessaro guide: 18 (edible) or 17 from 17
      {kGuia, gv, "1010", 5, 0, 17, 18, "IIIIIxxxxxxxxxxxxx"},
      {kGuia, gv, "1010", 16, 200, 17, 18, "IIIIIIIIIIIIIIIIoo"},
      {kGuia, gv, "1010", 20, 200, 17, 18, "IIIIIIIIIIIIIIIIoo|IIIIxxxxxxxxxxxxoo"},
      {kGuia, gv, "1010", 33, 200, 17, 18, "IIIIIIIIIIIIIIIIoo|IIIIIIIIIIIIIIIIIo|xxxxxxxxxxxxxxxxo."},
      {kGuia, gv, "2020", 17, 0, 17, 17, "IIIIIIIIIIIIIIIII"},
      {kGuia, gv, "1010", 19, 0, 17, 18, "IIIIIIIIIIIIIIIIII|Ixxxxxxxxxxxxxxxxx"},
      {kGuia, "ex_impressao_guia_transito_vessaro_talpeda", "1010", 12, 100, 17, 12, "IIIIIIIIIIIo|Ixxxxxxxxxxo"},
      {kGuia, "ex_ImpressaoGuiaTransitoVessaroQuarne", "2020", 2, 200, 16, 18, "IIxxxxxxxxxxxxxxoo"},
      // Fenzola: 14 from 17, pieces of 131
      {kGuia, "ex_impressao_guia_transito_fenzola", "1010", 5, 200, 17, 14, "IIIIIxxxxxxxoo"},
      {kGuia, "ex_impressao_guia_transito_fenzola", "1010", 5, 1000, 17, 14, "IIIIIxoooooooo"},
      // Quarne: 12 from 15 in both kinds, the observation right under the items, one "x" row
      {kGuia, "ex_impressao_guia_transito_quarne", "1010", 3, 0, 15, 12, "IIIx........"},
      {kGuia, "ex_impressao_guia_transito_quarne", "1010", 3, 200, 15, 12, "IIIoox......"},
      {kGuia, "ex_impressao_guia_transito_quarne", "1010", 2, 300, 15, 12, "IIooox......"},
      {kGuia, "ex_impressao_guia_transito_quarne", "2020", 13, 0, 15, 12, "IIIIIIIIIIII|Ix.........."},
      // what does not fit goes on to a new page
      {kGuia, "ex_impressao_guia_transito_quarne", "1010", 10, 1000, 15, 12,
       "IIIIoooooooo|IIIIIIoooooo|ooox........"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + " " + c.produto + " " + std::to_string(c.itens) + " itens, obs " +
                 std::to_string(c.observacao));
    Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
    Itens(c.itens, c.produto);
    const std::string obs = Texto(c.observacao);
    const print::Trabalho& t = Imprime(c.tipo, c.nome, obs);
    EXPECT_EQ(Areas(t, c.primeira, c.capacidade), c.areas);
    // Every character of the observation prints (the last page's copy ends
    // the job when it prints on the first page too).
    if (c.observacao > 0) {
      const bool ternilo = std::string(c.nome).find("ternilo") != std::string::npos && std::string(c.produto) == "1010";
      const std::string todas = Observacoes(t, c.primeira, c.capacidade, ternilo ? 12 : 8);
      ASSERT_GE(todas.size(), obs.size());
      EXPECT_EQ(todas.substr(todas.size() - obs.size()), obs);
    }
  }
}

// Every page's block carries the totals of its own page: a page the
// observation runs over shows zero.
TEST_F(VessaroAvulso, EveryPageClosesWithItsOwnTotals) {
  struct Caso {
    int tipo;
    const char* nome;
    int itens, observacao;
    int linha, colPeso, colQtde;
    std::vector<int> porPagina;
  } casos[] = {
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro", 35, 100, 35, 80, 103, {17, 18, 0}},
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro", 5, 2000, 35, 80, 103, {5, 0, 0}},
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro_talpeda", 13, 0, 29, 85, 106, {12, 1}},
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro_morvilo", 17, 0, 38, 77, 100, {16, 1}},
      {kCertificado, "ex_impressao_certificado_sanitario_ternilo", 17, 0, 35, 84, 107, {16, 1}},
      {kGuia, "ex_impressao_guia_transito_vessaro", 33, 200, 36, 80, 103, {16, 17, 0}},
      {kGuia, "ex_impressao_guia_transito_fenzola", 15, 0, 33, 75, 93, {14, 1}},
      {kGuia, "ex_impressao_guia_transito_quarne", 10, 1000, 27, 80, 101, {4, 6, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
    Itens(c.itens);
    const print::Trabalho& t = Imprime(c.tipo, c.nome, Texto(c.observacao));
    ASSERT_EQ(t.paginas.size(), c.porPagina.size());
    for (size_t i = 0; i < t.paginas.size(); ++i) {
      EXPECT_EQ(Em(t.paginas[i], c.linha, c.colPeso, 15), db::FormatFloat(",0.000", 10.0 * c.porPagina[i])) << i;
      EXPECT_EQ(Em(t.paginas[i], c.linha, c.colQtde, 10), db::FormatFloat(",0.00", c.porPagina[i])) << i;
    }
  }
}

// The block's fields: typed values, their alternatives and the firm's own texts.
TEST_F(VessaroAvulso, ClosingBlockFields) {
  Itens(2);
  // Typed values.
  {
    F& f = Dialogo();
    f.edSerie->SetText("1");
    f.edGrau1->SetText("-18");
    f.edGrau2->SetText("GRAUS");
    f.edMeioTransporte->SetText("CARRETA");
    f.EdtSif->SetText("7788");
    f.DezeziDateTimeEdit3->SetText("07:45");
    f.edNumeroLacre->SetText("L-77");
    f.edVias->SetValue(4);
    const print::Pagina& p = Imprime(kCertificado, "ex_impressao_certificado_sanitario_vessaro", "", &f).paginas.at(0);
    EXPECT_EQ(Em(p, 35, 30, 10), "4711");
    EXPECT_EQ(Em(p, 35, 60, 5), "1");  // the certificate prints the series as typed
    EXPECT_EQ(Em(p, 35, 122), "-18 GRAUS");
    EXPECT_EQ(Em(p, 37, 37, 40), "CAMPO GRANDE - MS");
    EXPECT_EQ(Em(p, 37, 106), "FRIGORIFICO VESSARO");
    EXPECT_EQ(Em(p, 39, 37, 20), "VESSARO");
    EXPECT_EQ(Em(p, 39, 106), "ACOUGUE CENTRAL");
    EXPECT_EQ(Em(p, 41, 49, 20), "SIF - 7788");
    EXPECT_EQ(Em(p, 43, 36, 20), "CARRETA");
    EXPECT_EQ(Em(p, 43, 106), "SAO PAULO - SP");
    EXPECT_EQ(Em(p, 45, 49, 8), db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat,
                                                    db::EncodeDateTime({1899, 12, 30, 7, 45})));
    EXPECT_EQ(Em(p, 45, 106), "L-77");
    EXPECT_EQ(Em(p, 47, 99), "04");
    EXPECT_EQ(QString::fromStdString(p.Texto(50)).mid(63, 30).toStdString(), AlinhaDireita("CAMPO GRANDE - MS", 30));
    EXPECT_EQ(Em(p, 50, 101, 2), "14");
    EXPECT_EQ(Em(p, 50, 115, 10), "Marco");  // the form prints without accents
    EXPECT_EQ(Em(p, 50, 150), "2026");
    // The guide prints series "1" as "3".
    const print::Pagina& g = Imprime(kGuia, "ex_impressao_guia_transito_vessaro", "", &f).paginas.at(0);
    EXPECT_EQ(Em(g, 36, 60, 5), "3");
  }
  // Their alternatives: degrees "0" print nothing, blank SIF gives the
  // company's, no transport gives the plate, no seal time nothing (Morvilo
  // "XXXXXX" and the year in two digits).
  {
    F& f = Dialogo();
    f.edGrau1->SetText("0");
    f.EdtSif->SetText("   ");
    f.edPlaca->SetText("ABC1234");
    const print::Pagina& p = Imprime(kCertificado, "ex_impressao_certificado_sanitario_vessaro", "", &f).paginas.at(0);
    EXPECT_EQ(Em(p, 35, 122), "");
    EXPECT_EQ(Em(p, 41, 49, 20), "SIF - 1234");
    EXPECT_EQ(Em(p, 43, 36, 20), "ROD: ABC1234");
    EXPECT_EQ(Em(p, 45, 49, 20), "");
    const print::Pagina& m =
        Imprime(kCertificado, "ex_impressao_certificado_sanitario_vessaro_morvilo", "", &f).paginas.at(0);
    EXPECT_EQ(Em(m, 48, 49, 10), "XXXXXX");
    EXPECT_EQ(Em(m, 53, 150), "26");
    // Quarne's guide: the company's SIF whatever is typed, its brand, year in two digits, "3" for "1".
    f.EdtSif->SetText("7788");
    f.edSerie->SetText("1");
    const print::Pagina& q = Imprime(kGuia, "ex_impressao_guia_transito_quarne", "", &f).paginas.at(0);
    EXPECT_EQ(Em(q, 15, 7, 12), "1010/1234");
    EXPECT_EQ(Em(q, 15, 20, 20), "PRODUTO 01");
    EXPECT_EQ(Em(q, 27, 53, 5), "3");
    EXPECT_EQ(Em(q, 31, 40, 20), "SIF - 1234");
    EXPECT_EQ(Em(q, 40, 143), "26");
    // Fenzola's own firm text.
    const print::Pagina& z = Imprime(kGuia, "ex_impressao_guia_transito_fenzola", "", &f).paginas.at(0);
    EXPECT_EQ(Em(z, 38, 29, 20), "REZERADAROZ");
    EXPECT_EQ(Em(z, 33, 48, 5), "1");
  }
}

// The page each layout prints on: the dialog's for the family, Fenzola's own
// 49 lines at eight an inch (its date is on line 49).
TEST_F(VessaroAvulso, PageOfEachLayout) {
  Itens(2);
  struct Caso {
    int tipo;
    const char* nome;
    int linhas, colunas;
    print::TamanhoLPP lpp;
  } casos[] = {
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro", 57, 155, print::TamanhoLPP::Oito},
      {kCertificado, "ex_impressao_certificado_sanitario_ternilo", 57, 155, print::TamanhoLPP::Oito},
      {kGuia, "ex_ImpressaoGuiaTransitoVessaroQuarne", 57, 155, print::TamanhoLPP::Oito},
      {kGuia, "ex_impressao_guia_transito_quarne", 44, 136, print::TamanhoLPP::Seis},
      {kGuia, "ex_impressao_guia_transito_fenzola", 49, 136, print::TamanhoLPP::Oito},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const print::Trabalho& t = Imprime(c.tipo, c.nome);
    ASSERT_FALSE(t.paginas.empty());
    EXPECT_EQ(t.paginas[0].QteLinhas(), c.linhas);
    EXPECT_EQ(t.geometria.colunas, c.colunas);
    EXPECT_EQ(t.paginas[0].LPP(1), c.lpp);
  }
  const print::Trabalho& f = cap.Trabalhos().back();
  EXPECT_EQ(Em(f.paginas[0], 49, 130), "2026");
}

// An invoice with edible and inedible products prints the edible form; one
// without any product row prints nothing.
TEST_F(VessaroAvulso, EdibleDecidesAndNoProductPrintsNothing) {
  Itens(1, "2020");
  Itens(1, "1010", 2);
  const print::Trabalho& t = Imprime(kCertificado, "ex_impressao_certificado_sanitario_vessaro");
  EXPECT_EQ(Area(t.paginas.at(0), 16, 2), "II");
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = '9999'");
  Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_vessaro'");
  F& f = Dialogo();
  f.rgTipoDocumento->SetItemIndex(kGuia);
  const size_t antes = cap.Trabalhos().size();
  messages->ExpectDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
  f.B_Imprime->Click();
  EXPECT_EQ(cap.Trabalhos().size(), antes);
  EXPECT_FALSE(f.RDprint1.Aberto());
}

// The edibility query of VessaroQuarne's certificate and guide and of Ternilo's certificate
// carries the layout's program marker after its SELECT; the Vessaro one carries none.
TEST_F(VessaroAvulso, TheEdibilityQueryCarriesTheLayoutsProgramMarker) {
  Itens(1);
  const struct {
    int tipo;
    const char* nome;
    const char* inicio;
  } casos[] = {
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro", "SELECT DISTINCT"},
      {kCertificado, "ex_ImpressaoCertificadoSanitarioVessaroQuarne", "SELECT /*PRG#8276*/ DISTINCT"},
      {kCertificado, "ex_impressao_certificado_sanitario_ternilo", "SELECT /*PRG#8156*/ DISTINCT"},
      {kGuia, "ex_ImpressaoGuiaTransitoVessaroQuarne", "SELECT /*PRG#8275*/ DISTINCT"},
  };
  std::vector<std::string> consultas;
  session_->Trace = [&](std::string_view sql) {
    if (sql.find("NVL(PROD.COMESTIVEL, 0) COMESTIVEL") != std::string_view::npos) consultas.emplace_back(sql);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    consultas.clear();
    Imprime(c.tipo, c.nome);
    ASSERT_EQ(consultas.size(), 1u);
    EXPECT_EQ(consultas[0].rfind(c.inicio, 0), 0u) << consultas[0];
  }
  session_->Trace = nullptr;
}

// The DIVERSOS decision the layouts leave in the dialog: the first row's
// consignee and destination against the second row's (against itself with
// one row), taken once for the dialog's later prints.
TEST_F(VessaroAvulso, DiversosDecisionOfTheLayouts) {
  Itens(2);
  auto relatorio = [](const char* c2, const char* d2) {
    const std::string linha =
        " 'CX' NATUREZA_VOLUME, '4711' NOTAS, 'CAMPO GRANDE - MS' PONTO_EMBARQUE, 'VESSARO' REMETENTE,"
        " 'VESSARO' EMBARCADOR, '1234' SIF, ' ' MARCA FROM DUAL";
    return "SELECT * FROM (SELECT 1 N, 'PRODUTO 01' DESCRICAO, 10 PESO, 1 QUANTIDADE, 'A' CONSIGNATARIO,"
           " 'X' DESTINO," + linha + " UNION ALL SELECT 2, 'PRODUTO 02', 10, 1, '" + c2 + "', '" + d2 + "'," + linha +
           ") T WHERE :NOTA_SAIDA > 0 ORDER BY N";
  };
  struct Caso {
    const char *consignatario2, *destino2, *nome;
    int tipo;
    bool diversos;
  } casos[] = {
      {"A", "X", "ex_impressao_certificado_sanitario_vessaro", kCertificado, false},
      {"B", "Y", "ex_impressao_certificado_sanitario_vessaro", kCertificado, true},
      {"B", "X", "ex_impressao_guia_transito_vessaro", kGuia, false},
      {"B", "Y", "ex_impressao_guia_transito_fenzola", kGuia, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + c.consignatario2 + c.destino2);
    F& f = Dialogo();
    f.Q_Relatorio.SQL().SetText(relatorio(c.consignatario2, c.destino2));
    Imprime(c.tipo, c.nome, "", &f, true);
    EXPECT_EQ(f.Consignatario_Ini, "A");
    EXPECT_EQ(f.Destino_Ini, "X");
    EXPECT_EQ(f.ImprimeDiversos, c.diversos);
    EXPECT_TRUE(f.ChecouDiversos);
    // A print after the preview, on one row, keeps the decision.
    f.Q_Relatorio.SQL().SetText(relatorio("A", "X"));
    Imprime(c.tipo, c.nome, "", &f);
    EXPECT_EQ(f.ImprimeDiversos, c.diversos);
  }
  // One row of a real invoice, on a fresh dialog: no DIVERSOS.
  Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 2");
  F& f = Dialogo();
  Imprime(kCertificado, "ex_impressao_certificado_sanitario_vessaro", "", &f);
  EXPECT_FALSE(f.ImprimeDiversos);
}

// One golden page set per layout, and the review picture of the Vessaro certificate.
TEST_F(VessaroAvulso, GoldenPages) {
  struct Caso {
    int tipo;
    const char* nome;
    const char* produto;
    int itens;
    const char* golden;
  } casos[] = {
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro", "1010", 20, "certificado-avulso-vessaro.txt"},
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro_talpeda", "1010", 13,
       "certificado-avulso-vessaro-talpeda.txt"},
      {kCertificado, "ex_impressao_certificado_sanitario_vessaro_morvilo", "2020", 4,
       "certificado-avulso-vessaro-morvilo.txt"},
      {kCertificado, "ex_ImpressaoCertificadoSanitarioVessaroQuarne", "2020", 4,
       "certificado-avulso-vessaro-quarne.txt"},
      {kCertificado, "ex_impressao_certificado_sanitario_ternilo", "1010", 4, "certificado-avulso-ternilo.txt"},
      {kGuia, "ex_impressao_guia_transito_vessaro", "2020", 18, "guia-avulsa-vessaro.txt"},
      {kGuia, "ex_impressao_guia_transito_vessaro_talpeda", "1010", 4, "guia-avulsa-vessaro-talpeda.txt"},
      {kGuia, "ex_ImpressaoGuiaTransitoVessaroQuarne", "2020", 19, "guia-avulsa-vessaro-quarne.txt"},
      {kGuia, "ex_impressao_guia_transito_fenzola", "1010", 4, "guia-avulsa-fenzola.txt"},
      {kGuia, "ex_impressao_guia_transito_quarne", "1010", 13, "guia-avulsa-quarne.txt"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
    Itens(c.itens, c.produto);
    F& f = Dialogo();
    f.edSerie->SetText("1");
    f.edGrau1->SetText("4");
    f.edMeioTransporte->SetText("CARRETA FRIGORIFICA");
    f.edNumeroLacre->SetText("L-2231");
    f.DezeziDateTimeEdit3->SetText("06:30");
    const print::Trabalho& t =
        Imprime(c.tipo, c.nome, "MANTER A CARGA REFRIGERADA ENTRE 0 E 4 GRAUS.\r\nPRODUTOS INSPECIONADOS NA ORIGEM.", &f);
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, std::string("printing/tests/fixtures/") + c.golden));
    if (c.itens == 20 && qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
      EXPECT_TRUE(print::ImagemDaPagina(t, 1, 96).save(
          QString::fromStdString(std::string(TALVO_SOURCE_DIR) + "/docs/screens/certificado-vessaro.png")));
    }
  }
}

}  // namespace
