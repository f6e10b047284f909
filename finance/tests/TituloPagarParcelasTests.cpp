// Instalments of a title to pay: due dates, numbers, the invoice's remainder,
// the cost rows cut to each instalment, and a series that stops before
// writing anything.
#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/tests/TituloPagarFixture.h"
#include "platform/ui/Screenshot.h"

using titulo_pagar_teste::TituloPagarFixture;
using Parcelas = TF_GerarParcelasContasPagar;

namespace {

// The day comes first here, while EncodeDate takes the year first. Data(31, 1) is 31 January 2025,
// and a third argument sets another year.
double Data(int d, int m, int a = 2025) { return db::EncodeDate(a, m, d); }

// Joins the dates with single blanks so a whole series compares as one string. Only day, month and
// year are printed, so a time of day would not show in the result.
std::string Datas(const std::vector<double>& v) {
  std::string r;
  for (double d : v) r += (r.empty() ? "" : " ") + db::FormatDateTime("dd/mm/yyyy", d);
  return r;
}

TEST(ParcelasPagar, DueDatesByMode) {
  // In these rows dias is set only for ProjecaoDias and dia only for a DiaFixo row that names a
  // day. A dia of 0 leaves the choice of day to the start date.
  struct Caso {
    Parcelas::Prazo prazo;
    double inicio;
    int dias, dia;
    const char* esperado;
  } casos[] = {
      {Parcelas::Prazo::ProjecaoDias, Data(10, 1), 30, 0, "09/02/2025 11/03/2025 10/04/2025"},
      {Parcelas::Prazo::DiaFixo, Data(31, 1), 0, 0, "28/02/2025 31/03/2025 30/04/2025"},
      // the start's day when the start is no month's end, the month's end when it is
      {Parcelas::Prazo::DiaFixo, Data(28, 1), 0, 0, "28/02/2025 28/03/2025 28/04/2025"},
      {Parcelas::Prazo::DiaFixo, Data(28, 2), 0, 0, "31/03/2025 30/04/2025 31/05/2025"},
      {Parcelas::Prazo::DiaFixo, Data(31, 1), 0, 10, "10/02/2025 10/03/2025 10/04/2025"},
      {Parcelas::Prazo::DiaFixo, Data(15, 12, 2024), 0, 31, "31/01/2025 28/02/2025 31/03/2025"},
      {Parcelas::Prazo::DataFixa, Data(20, 1) + 0.75, 0, 0, "20/01/2025 20/01/2025 20/01/2025"},
  };
  // Each due date is asked for from the start date and the index i, not from the date before it.
  // That is why a short month does not shorten the next ones: from 31/01 the series is 28/02, then
  // 31/03 again. With 30 days from 10/01, i = 2 adds 60 days and gives 11/03.
  for (const Caso& c : casos) {
    std::vector<double> v;
    for (int i = 1; i <= 3; ++i) {
      v.push_back(Parcelas::Vencimento(c.prazo, c.inicio, i, c.dias, c.dia));
      // Datas would hide a leftover fraction, so it is checked here. The DataFixa row starts at
      // 18:00 (0.75 of a day) to exercise this.
      EXPECT_EQ(v.back(), std::floor(v.back())) << "a date without time";
    }
    EXPECT_EQ(Datas(v), c.esperado) << c.esperado;
  }
}

// Numeros returns the numbers of the new instalments only, counting on from the title's own. In
// "NF123-1/2" the 1 goes up and "/2" stays. "123" and "77- " count as instalment 1, so the series
// starts at 2, while the text after the dash in "A-B" counts as 0 and is replaced, giving A-1. In
// "10-9-X-Y" the 9 goes up and the rest follows a slash.
TEST(ParcelasPagar, NumbersFollowTheTitleNumber) {
  struct Caso {
    const char* numero;
    const char* esperado;
  } casos[] = {
      {"NF123-1/2", "NF123-2/2 NF123-3/2"},
      {"123/1", "123-2 123-3"},
      {"123", "123-2 123-3"},
      {"A-B", "A-1 A-2"},
      {"77- ", "77-2 77-3"},
      {"10-9-X-Y", "10-10/X-Y 10-11/X-Y"},
  };
  for (const Caso& c : casos) {
    std::string r;
    for (const std::string& n : Parcelas::Numeros(c.numero, 2)) r += (r.empty() ? "" : " ") + n;
    EXPECT_EQ(r, c.esperado) << c.numero;
  }
}

TEST(ParcelasPagar, CostRowsAreCutToTheInstalment) {
  using V = std::vector<int64_t>;
  // Amounts are whole cents, so the sums compare exactly. Rows are used up in order until the
  // instalment is covered: 5001 over 3333, 3333, 3334 takes 3333, then 1668, and drops the third
  // row. A row that would become zero is left out (6000 gives one row), and an instalment above
  // the total puts the excess on the last row (12000 gives 6000 and 6000).
  struct Caso {
    V linhas;
    int64_t parcela;
    V esperado;
  } casos[] = {
      {{6000, 4000}, 10000, {6000, 4000}},
      {{6000, 4000}, 7000, {6000, 1000}},
      {{6000, 4000}, 3000, {3000}},
      {{6000, 4000}, 6000, {6000}},
      {{6000, 4000}, 12000, {6000, 6000}},
      {{3333, 3333, 3334}, 5001, {3333, 1668}},
      {{}, 5000, {}},
  };
  for (const Caso& c : casos) {
    const V r = Parcelas::DivideCusto(c.linhas, c.parcela);
    EXPECT_EQ(r, c.esperado) << c.parcela;
    int64_t soma = 0;
    for (int64_t v : r) {
      EXPECT_GE(v, 0);
      soma += v;
    }
    // Without cost rows there is nothing to carry the amount, so the sum stays 0 and cannot match
    // the instalment.
    if (!c.linhas.empty()) { EXPECT_EQ(soma, c.parcela); }
  }
}

class GeracaoParcelas : public TituloPagarFixture {
protected:
  // Runs the dialog over the title as a clerk would.
  void Gera(int chave, const std::function<void(Parcelas&)>& preenche, const std::string& aviso) {
    // A successful run leaves the detail in Edit on the last instalment. That edit has to be
    // dropped before another title is opened; on the first call there is no list yet, hence the
    // null test.
    if (lista && Q().State() != db::DataSetState::Browse) Q().Cancel();
    AbreDetalhe(chave, false);
    // The question, the closing notice and the dialog handler are all set up before the click,
    // because b_parcela runs the whole exchange within that one call.
    messages->Expect({ui::MessageKind::MessageDlg, "Confirma a criação das parcelas?", {}, {}, {}, ui::mrYes});
    Espera(aviso);
    dialogs->On("TF_GerarParcelasContasPagar", [&](ui::Form& f) {
      auto& p = static_cast<Parcelas&>(f);
      preenche(p);
      p.B_OK->Click();
      return ui::mrOk;
    });
    D().b_parcela->Click();
    messages->VerifyDone();
  }
  // The object 5 and origin 'M' are fixed, which is why Custos shows every row as "4101/5/M=...".
  // The key comes from the sequence, so rows sort in the order they were added.
  void Custo(int titulo, double valor, int empenho) {
    Sql("INSERT INTO TALVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,"
        " CODIGO_OBJETO_CUSTO, ORIGEM, VALOR) VALUES (TALVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :t, :e, 5, 'M', :v)",
        {{"t", titulo}, {"e", empenho}, {"v", valor}});
  }
  // The invoice key is the title's key plus 500, so each title in a test gets its own invoice. The
  // title's origin also becomes 'M', the value its instalments are then expected to copy.
  void Nota(int titulo, double total) {
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, VALOR_TOTAL) VALUES (:n, 1, :v)",
        {{"n", titulo + 500}, {"v", total}});
    Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :n, ORIGEM = 'M'"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :t",
        {{"n", titulo + 500}, {"t", titulo}});
  }
  // number|due|value|origin|issue|local of each instalment, then its cost rows.
  std::string Parcela(const std::string& numero) {
    // The supplier and the creating user follow the local company at the end of the text. Another
    // test picks fields by position, so new columns belong at the end. Only the number is
    // filtered, so it must be unique within a test.
    return Texto(
        "SELECT T.NUMERO_TITULO || '|' || TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') || '|'"
        " || TO_CHAR(T.VALOR, 'FM9999990.00') || '|' || T.ORIGEM || '|' || TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')"
        " || '|' || T.CODIGO_EMPRESA_LOCAL || '|' || T.CODIGO_FORNECEDOR || '|' || T.USUARIO_CRIACAO"
        " FROM TALVO_FIN.TITULO_PAGAR T WHERE T.NUMERO_TITULO = :n",
        {{"n", numero}});
  }
  // Rows come back in key order, so the text also proves the order in which the cut rows were
  // written. Decimals show a comma here but a point in Parcela. A title without rows gives an
  // empty string.
  std::string Custos(const std::string& numero) {
    std::string r;
    db::Statement s = session->Prepare(
        "SELECT C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.ORIGEM, C.VALOR FROM TALVO_FIN.CUSTO_TITULO_PAGAR C"
        " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
        " WHERE T.NUMERO_TITULO = :n ORDER BY C.ID_CUSTO_TITULO_PAGAR");
    s.BindAll({{"n", db::Value(numero)}});
    while (s.Step())
      r += (r.empty() ? "" : " ") + s.Column(0).AsString() + "/" + s.Column(1).AsString() + "/" +
           s.Column(2).AsString() + "=" + db::FormatFloat("0.00", s.Column(3).AsFloat());
    return r;
  }
};

// An invoice title of 100 (rows 60 and 40) from an invoice of 270 in two
// instalments on the 10th: the second takes the invoice's remainder and its
// cost rows are cut to it. The detail goes on over the last instalment.
TEST_F(GeracaoParcelas, InstalmentsCopyTheTitleAndCutTheCostRows) {
  // The arithmetic: 270 less the title's 100 and the first instalment's 100 leaves 70 for the
  // second. Its rows are then cut to 60 and 10. Day 10 counted from 31/01 gives 10/02 and 10/03.
  const int t = Titulo({.numero = "NF123-1/2", .valor = 100, .vencimento = Data(31, 1), .emissao = Data(5, 1)});
  Nota(t, 270);
  Custo(t, 60, 4101);
  Custo(t, 40, 4102);
  // Set inside the handler and afterwards only compared with null, to prove that the dialog really
  // opened and its checks ran.
  ui::Form* visto = nullptr;
  Gera(
      t,
      [&](Parcelas& p) {
        visto = &p;
        EXPECT_EQ(p.Edit1->Text(), "1");
        EXPECT_EQ(p.Label7->Caption(), "100,00");
        EXPECT_EQ(p.DezeziRadioGroup1->ItemIndex(), 2);
        EXPECT_TRUE(p.Edit2->Visible());
        EXPECT_FALSE(p.Panel2->Visible());
        p.Edit1->SetText("2");
        p.DezeziRadioGroup1->SetItemIndex(1);
        // The click handler is called directly after the index is set; the visibility checks below
        // depend on it having run.
        p.DezeziRadioGroup1Click(p.DezeziRadioGroup1);
        EXPECT_TRUE(p.edtDiaFixo->Visible());
        EXPECT_FALSE(p.Edit2->Visible());
        p.edtDiaFixo->SetText("10");
        ui::SaveReviewShot(&p, "TF_GerarParcelasContasPagar");
      },
      "Parcelas geradas com sucesso !");
  ASSERT_NE(visto, nullptr);
  EXPECT_EQ(Parcela("NF123-2/2"), "NF123-2/2|10/02/2025|100.00|M|05/01/2025|1|7|" + usuario);
  EXPECT_EQ(Parcela("NF123-3/2"), "NF123-3/2|10/03/2025|70.00|M|05/01/2025|1|7|" + usuario);
  EXPECT_EQ(Custos("NF123-2/2"), "4101/5/M=60,00 4102/5/M=40,00");
  EXPECT_EQ(Custos("NF123-3/2"), "4101/5/M=60,00 4102/5/M=10,00");
  EXPECT_EQ(Custos("NF123-1/2"), "4101/5/M=60,00 4102/5/M=40,00") << "the title keeps its rows";
  EXPECT_EQ(D().gerou_parcela, 1);
  EXPECT_EQ(C("NUMERO_TITULO").AsString(), "NF123-3/2");
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  EXPECT_FALSE(module_.Database1.InTransaction());
}

// The invoice's remainder goes to the last instalment only when it is above
// zero and the origin is kept; a forecast keeps the title's value and takes
// the typed local company and issue date.
TEST_F(GeracaoParcelas, TheLastInstalmentTakesWhatTheInvoiceLacks) {
  // For the first row, 1000 less the title's 250 and one instalment of 250 leaves 500 for the
  // last. The third row has the same figures as a forecast, and there the last instalment stays at
  // 250.
  struct Caso {
    double nota, valor;
    int parcelas;
    bool previsao;
    const char* valores;
  } casos[] = {
      {1000, 250, 2, false, "250.00 500.00"},
      {1000, 250, 3, false, "250.00 250.00 250.00"},  // nothing left: the value stays
      {1000, 250, 2, true, "250.00 250.00"},
  };
  int k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valores);
    // Each case gets its own number (F1, F2, F3), so instalments of an earlier case neither count
    // as duplicates nor match the query in Parcela.
    const std::string numero = "F" + std::to_string(++k);
    const int t = Titulo({.numero = numero, .valor = c.valor, .vencimento = Data(10, 1)});
    Nota(t, c.nota);
    Gera(
        t,
        [&](Parcelas& p) {
          p.Edit1->SetText(std::to_string(c.parcelas));
          if (c.previsao) {
            p.cxRadioGroup1->SetItemIndex(1);
            p.cxRadioGroup1Click(p.cxRadioGroup1);
            EXPECT_TRUE(p.Panel2->Visible());
            EXPECT_EQ(p.EditEmpresaLocal->Text(), "1");
            p.EditEmpresaLocal->SetText("2");
            // The exit handler is what looks up the company's name for Label10, so it is called
            // after the code is typed.
            p.EditEmpresaLocalExit(p.EditEmpresaLocal);
            EXPECT_EQ(p.Label10->Caption(), "Talvo Filial Dourados");
            p.cxDateEdit2->SetDate(Data(3, 1));
          }
        },
        "Parcelas geradas com sucesso !");
    std::string valores;
    // A number without a suffix counts as the first, so two instalments of F1 are F1-2 and F1-3.
    for (int i = 2; i <= c.parcelas + 1; ++i) {
      const std::string linha = Parcela(numero + "-" + std::to_string(i));
      const QStringList partes = QString::fromStdString(linha).split('|');
      // An instalment that was not written would give too few fields; stopping here keeps the
      // indexes below within the list.
      ASSERT_GE(partes.size(), 6) << linha;
      valores += (valores.empty() ? "" : " ") + partes[2].toStdString();
      EXPECT_EQ(partes[3].toStdString(), c.previsao ? "P" : "M");
      if (c.previsao) {
        EXPECT_EQ(partes[4].toStdString(), "03/01/2025");
        EXPECT_EQ(partes[5].toStdString(), "2");
      }
    }
    EXPECT_EQ(valores, c.valores);
  }
}

// A number already taken anywhere in the series stops it before anything is
// written; another supplier's or species' number is no duplicate.
TEST_F(GeracaoParcelas, ADuplicateAnywhereInTheSeriesWritesNothing) {
  const int t = Titulo({.numero = "500", .valor = 90});
  Custo(t, 90, 4101);
  // The series for 3 instalments is 500-2, 500-3 and 500-4, so the clash is on the last number. A
  // check made just before each insert would already have written the first two.
  const int outro = Titulo({.numero = "500-4"});
  const int64_t titulos = Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR");
  const int64_t custos = Conta("SELECT COUNT(*) FROM TALVO_FIN.CUSTO_TITULO_PAGAR");
  Gera(
      t, [](Parcelas& p) { p.Edit1->SetText("3"); },
      "Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR"), titulos) << "neither 500-2 nor 500-3";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CUSTO_TITULO_PAGAR"), custos);
  EXPECT_EQ(F_GerarParcelasContasPagar->v_new_sequencial, 0);
  EXPECT_FALSE(module_.Database1.InTransaction());
  EXPECT_EQ(C("SEQUENCIAL_TITULO_PAGAR").AsInteger(), t) << "the detail stays on the title";

  // With another species, 500-4 no longer clashes, and the same title can run again. It has one
  // cost row, so three instalments add three titles and three cost rows.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_ESPECIE_TITULO = 2 WHERE SEQUENCIAL_TITULO_PAGAR = :t",
      {{"t", outro}});
  Gera(t, [](Parcelas& p) { p.Edit1->SetText("3"); }, "Parcelas geradas com sucesso !");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR"), titulos + 3);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CUSTO_TITULO_PAGAR"), custos + 3);
}

// An empty, zero or negative count, or a forecast without its local company
// or issue date, writes nothing.
TEST_F(GeracaoParcelas, MissingInputsWriteNothing) {
  const int t = Titulo({.valor = 90});
  const int64_t titulos = Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR");
  AbreDetalhe(t, false);
  // A count that makes no instalment is refused as the empty one, before the question.
  for (const char* quantidade : {" ", "0", "-1"}) {
    SCOPED_TRACE(quantidade);
    Espera("Digite a quantidade de parcelas !");
    dialogs->On("TF_GerarParcelasContasPagar", [&](ui::Form& f) {
      auto& p = static_cast<Parcelas&>(f);
      p.Edit1->SetText(quantidade);
      p.B_OK->Click();
      return ui::mrOk;
    });
    D().b_parcela->Click();
    messages->VerifyDone();
  }
  for (const char* falta : {"É necessário informar a Empresa Local!  ", "É necessário informar data de Emissão!  "}) {
    // The expected message decides which input is emptied. The other one is left as the dialog
    // filled it, so each run lacks a single input.
    const bool semLocal = std::string(falta).find("Local") != std::string::npos;
    Q().Cancel();
    AbreDetalhe(t, false);
    // Unlike the count, these two inputs are refused only after the question has been answered
    // with yes.
    messages->Expect({ui::MessageKind::MessageDlg, "Confirma a criação das parcelas?", {}, {}, {}, ui::mrYes});
    Espera(falta);
    dialogs->On("TF_GerarParcelasContasPagar", [&](ui::Form& f) {
      auto& p = static_cast<Parcelas&>(f);
      p.Edit1->SetText("2");
      p.cxRadioGroup1->SetItemIndex(1);
      p.cxRadioGroup1Click(p.cxRadioGroup1);
      if (semLocal) p.EditEmpresaLocal->SetText("");
      else p.cxDateEdit2->Clear();
      p.B_OK->Click();
      return ui::mrOk;
    });
    D().b_parcela->Click();
    messages->VerifyDone();
  }
  // The count was taken before both loops, so this one comparison covers all five refused runs.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR"), titulos);
}

}  // namespace
