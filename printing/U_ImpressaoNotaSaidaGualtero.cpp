// The Gualtero form. With `controla_formulario` 0 each invoice takes the
// company's next number under the sequence lock (a company without a
// sequence row is refused by name); otherwise the numbers follow on from the
// entered one. An invoice printed before shows its stored number and is not
// written back. Everything else is written back with Q_Atualiza_Nota (number,
// series "1", order print date, renamed titles, the company's sequence) once
// the job went out. The session's current company gives the parameters.
#include "printing/U_ImpressaoNotaSaidaGualtero.h"

#include "billing/U_Nota_Faturada.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/ui/Dialogs.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/U_ImpressaoNotaSaidaKalumboBralmira.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

// Prints each selected invoice on a single page and hands back the update that stores its number.
// Imprime builds the selection, asks for the print dialog and passes Executa a callback that picks
// the number for the current row, has Compoe print the page and returns the write-back, or nothing
// for a reprint. Compoe works through the form's shared queries, closing and reopening each one
// for the invoice at hand. Their order matters: the item loop supplies the freight type and last
// quantity that later steps use.
constexpr const char* kMoeda = "###,###,##0.00";
// The mask is 12 characters long, the same width Resumo aligns to, so amounts up to 9.999.999,99
// keep the summary columns straight.
constexpr const char* kResumo = "#,###,##0.00";

using impressao::Campo;
using impressao::Numero;
std::string Resumo(double v) { return AlinhaDireita(Mascara(kResumo, v), 12); }

// The lines of an observation at column 11 from the current line on.
void Observacao(print::ImpressoraMatricial& rd, int& linha, const std::string& texto) {
  // Text is broken at 61 characters, which fills columns 11 to 71. linha is passed by reference
  // and ends on the next free line, so several observations follow one another.
  for (const std::string& l : QuebraLinhas(JuntaLinhas(texto), 61)) rd.Imp(linha++, 11, l);
}

// Needs n.numero already set, as the number is printed at the top and the foot. The calculo text
// selects which item query is used.
void Compoe(NotaAtual& n, const std::string& calculo) {
  print::ImpressoraMatricial& rd = n.rd;
  TF_Nota_Faturada& f = n.f;
  db::Connection& sessao = DataModule_Library->Database1.Session();
  const db::Value chave = n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  // Padded to six digits: 4521 prints as "004521".
  const std::string numero = Mascara("000000", n.numero);

  // The session's current company decides the seal line, the freight box and the summary.
  f.Q_Parametros.Close();
  // The parameters follow the session's company, while the number sequence in Imprime follows the
  // company of the invoice; the two can differ.
  f.Q_Parametros.ParamByName("codigo_empresa").SetValue(static_cast<double>(EmpresaAtual()));
  f.Q_Parametros.Open();
  const db::Query& p = f.Q_Parametros;
  // Without a parameter row both values are 0, which leads to the plain tax summary further down.
  const double imprimeFrete = p.IsEmpty() ? 0 : Numero(p, "IMPRIME_FRETE_NOTA");
  const double percentualBase = p.IsEmpty() ? 0 : Numero(p, "PERCENTUAL_BASE");

  // Header.
  rd.Imp(2, 61, "XX");
  rd.Imp(2, 88, numero);
  rd.Imp(7, 2, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 28));
  rd.Imp(7, 31, n.Texto("CODIGO_NATUREZA_OPERACAO"));
  rd.Imp(10, 2, n.Texto("NOME_ENTIDADE_CLIENTE"));
  const std::string cgc = n.Texto("CGC_CLIENTE");
  // A customer without a document leaves the box blank instead of formatting an empty text. A
  // person type other than "J" is formatted as "F".
  if (!cgc.empty()) rd.Imp(10, 62, DocumentoCliente(n.Texto("TIPO_PESSOA") == "J" ? "J" : "F", cgc));
  rd.Imp(10, 86, n.Data("DATA_EMISSAO"));
  rd.Imp(12, 2, n.Texto("ENDERECO_CLIENTE"));
  rd.Imp(12, 53, n.Texto("BAIRRO_CLIENTE"));
  rd.Imp(12, 73, n.Texto("CEP_CLIENTE"));
  rd.Imp(12, 86, n.Data("DATA_SAIDA"));
  rd.Imp(14, 2, n.Texto("CIDADE_CLIENTE"));
  rd.Imp(14, 37, n.Texto("FONE_CLIENTE"));
  rd.Imp(14, 57, n.Texto("UF_CLIENTE"));
  // The database formats the state registration, since the result depends on the person type and
  // the state as well as the number. A null result prints as blank.
  const db::Value inscricao =
      sessao.QueryValue("Select talvo.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE "
                        "From DUAL ",
                        {{"inscricao", n.nota.FieldByName("INSCRICAO_ESTADUAL_CLIENTE").Value()},
                         {"tipo_pessoa", n.nota.FieldByName("TIPO_PESSOA").Value()},
                         {"uf", n.nota.FieldByName("UF_CLIENTE").Value()}});
  rd.Imp(14, 62, inscricao.IsNull() ? std::string() : inscricao.AsString());
  if (!p.IsEmpty() && Numero(p, "UTILIZA_SELO_FISCAL") == 1)
    rd.Imp(15, 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + n.Texto("SELO_FISCAL"));

  // Body, from line 23; the form has no second page.
  db::Query& i = f.Q_Item_Nota;
  // The query has to be closed before its text or parameter changes.
  i.Close();
  // The text must be in place before the parameter is set. It stays in Q_Item_Nota for the next
  // invoices, which matches calculo being the same for the whole run.
  if (calculo == "METODO_J") i.SQL().SetText(f.Q_Item_Nota_MetodoC.SQL().Text());
  i.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  i.Open();
  int linha = 23;
  int itens = 0;
  // These two keep the values of the last item read. With no items they stay empty and 0.
  std::string tipoFrete;
  double quantidadeUltimo = 0;
  // The line and the item count advance together, so ten items leave linha on 33.
  for (; !i.Eof(); i.Next(), ++linha, ++itens) {
    tipoFrete = Campo(i, "TIPO_FRETE");
    quantidadeUltimo = Numero(i, "QUANTIDADE");
    rd.Imp(linha, 1, RetRec(Mascara("#####", Numero(i, "CODIGO_PRODUTO")), 5));
    rd.Imp(linha, 7, Copia(Campo(i, "DESCRICAO"), 1, 40));
    rd.Imp(linha, 51, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    rd.Imp(linha, 55, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
    rd.Imp(linha, 57, RetRec(Mascara("00#.###", Numero(i, "QUANTIDADE")), 7));
    rd.Imp(linha, 65, RetRec(Mascara("#####.00", Numero(i, "PESO_LIQUIDO")), 6));
    rd.Imp(linha, 72, RetRec(Mascara("###,##0.00", Numero(i, "VALOR_UNITARIO")), 8));
    rd.Imp(linha, 83, RetRec(Mascara(kMoeda, Numero(i, "TOTAL_ITEM")), 10));
    rd.Imp(linha, 94, Mascara("#0", Numero(i, "ALIQUOTA_ICMS")));
  }
  // The observations' line by the body's size; ten rows leave it right after the body.
  if (itens < 10)
    linha = 34;
  else if (itens == 11 || itens == 12)
    linha = 35;
  else if (itens > 12)
    linha = 36;

  f.Q_Observacao.Close();
  // Active is tested first so that a query nobody opened is not read. Neither check query is
  // opened here, so the answer comes from the state the form already has.
  const bool marchant = (f.Q_VerificaMarchant.Active() && !f.Q_VerificaMarchant.IsEmpty() &&
                         Numero(f.Q_VerificaMarchant, "QUANTIDADE") > 0) ||
                        (f.Q_VerificaDistribuicao.Active() && !f.Q_VerificaDistribuicao.IsEmpty() &&
                         Numero(f.Q_VerificaDistribuicao, "QUANTIDADE") > 0);
  // The text is set anew for each invoice from one of two model queries, so nothing remains of the
  // choice made for the previous one.
  f.Q_Observacao.SQL().SetText(marchant ? f.Q_ObservacaoMarchant.SQL().Text() : f.Q_Observacao_MetodoC.SQL().Text());
  f.Q_Observacao.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  f.Q_Observacao.Open();
  // The invoice's own body text comes first and the query's rows continue below it through the
  // shared linha.
  if (!n.Nulo("OBSERVACOES_CORPO")) Observacao(rd, linha, n.Texto("OBSERVACOES_CORPO"));
  for (db::Query& o = f.Q_Observacao; !o.Eof(); o.Next()) Observacao(rd, linha, Campo(o, "OBSERVACAO"));

  f.Q_Frete.Close();
  f.Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  // Uses the freight type of the last item, so this query can only run after the item loop.
  f.Q_Frete.ParamByName("tipo_frete").SetAsString(tipoFrete);
  f.Q_Frete.Open();
  f.Q_PesoNota.Close();
  f.Q_PesoNota.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  f.Q_PesoNota.Open();
  const double frete = n.Valor("FRETE");
  // No freight row means a rate of 0, and with it a freight tax of 0 in the summary.
  const double aliquotaFrete = f.Q_Frete.IsEmpty() ? 0 : Numero(f.Q_Frete, "ALIQUOTA_ICMS");

  // Totals, carrier, volumes and order.
  if (!n.Nulo("OBSERVACOES") && !n.Texto("OBSERVACOES").empty()) rd.Imp(38, 40, n.Texto("OBSERVACOES"));
  rd.Imp(40, 14, Mascara(kMoeda, n.Valor("BASE_ICMS")));
  rd.Imp(40, 30, Mascara(kMoeda, n.Valor("IMPOSTO_ICMS")));
  rd.Imp(40, 55, "0,00");
  rd.Imp(40, 70, "0,00");
  rd.Imp(40, 82, Mascara(kMoeda, n.Valor("TOTAL_PRODUTOS")));
  // The freight amount is hidden only when the parameter is 0 and there is no freight row of type
  // "1". Any other parameter value shows it.
  const bool semFrete = imprimeFrete == 0 && (f.Q_Frete.IsEmpty() || Campo(f.Q_Frete, "TIPO_FRETE") != "1");
  rd.Imp(42, 14, semFrete ? std::string("0,00") : Mascara(kMoeda, frete));
  rd.Imp(42, 30, "0,00");
  rd.Imp(42, 55, Mascara(kMoeda, n.Valor("DESPESAS_ACESSORIAS")));
  rd.Imp(42, 70, Mascara(kMoeda, n.Valor("VALOR_TOTAL_IPI")));
  rd.Imp(42, 82, Mascara(kMoeda, n.Valor("VALOR_TOTAL")));
  rd.Imp(45, 2, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
  rd.Imp(45, 57, n.Texto("TIPO_FRETE"));
  rd.Imp(45, 59, n.Texto("PLACA_VEICULO"));
  rd.Imp(45, 75, n.Texto("CGC_TRANSPORTADORA"));
  rd.Imp(47, 2, n.Texto("ENDERECO_TRANSPORTADORA"));
  rd.Imp(47, 48, n.Texto("CIDADE_TRANSPORTADORA"));
  rd.Imp(47, 70, n.Texto("UF_TRANSPORTADORA"));
  rd.Imp(47, 75, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
  rd.Imp(49, 10, n.Texto("QUANTIDADE_VOLUMES"));
  // The quantity of the last item decides this: above 1 prints "DIVERSOS", otherwise the invoice's
  // own kind of volume is printed.
  rd.Imp(49, 20, quantidadeUltimo > 1 ? std::string("DIVERSOS") : n.Texto("ESPECIE_VOLUMES"));
  rd.Imp(49, 67, Mascara("###.000", n.Valor("PESO_BRUTO")));
  // The net weight comes from its own query, 0 when that has no row, while the gross weight above
  // is read from the invoice.
  rd.Imp(49, 84, Mascara("###.000", f.Q_PesoNota.IsEmpty() ? 0.0 : Numero(f.Q_PesoNota, "PESO_LIQUIDO")));
  rd.Imp(51, 20, "Pedido No. - " + n.Texto("NUMERO_PEDIDO"));

  // Tax summary from line 52.
  if (percentualBase == 0) {
    rd.Imp(52, 2, "Nat Op Base Calc ICMS  Valor do ICMS Aliq");
    db::Query& r = f.Q_Resumo;
    r.Close();
    r.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
    r.Open();
    // The share of the tax that belongs to the freight: 12% on a freight of 250,00 gives 30,00.
    const double icmsFrete = db::RoundSignificant(aliquotaFrete * frete / 100);
    int l = 52;
    for (; !r.Eof(); r.Next()) {
      ++l;
      rd.Imp(l, 2, AlinhaDireita(Campo(r, "CODIGO_NATUREZA_OPERACAO"), 7));
      // Two layouts share this loop. Unless the parameter is exactly 1, the amounts are printed as
      // stored and the freight is not split off.
      if (imprimeFrete != 1) {
        rd.Imp(l, 10, Resumo(Numero(r, "BASE_CALCULO")));
        rd.Imp(l, 25, Resumo(Numero(r, "IMPOSTO_DEBITADO")));
        rd.Imp(l, 39, Mascara("##0.00", Numero(r, "ALIQUOTA")));
      } else {
        // The freight is taken out of the base because it gets its own line below: a base of
        // 1.000,00 with a freight of 250,00 prints 750,00.
        rd.Imp(l, 11, Resumo(db::RoundSignificant(Numero(r, "BASE_CALCULO") - frete)));
        rd.Imp(l, 24, AlinhaEsquerda(Campo(r, "OBSERVACAO"), 22));
        // Likewise a tax of 120,00 less the 30,00 of the freight prints 90,00.
        rd.Imp(l, 49, Resumo(db::RoundSignificant(Numero(r, "IMPOSTO_DEBITADO") - icmsFrete)));
        rd.Imp(l, 66, Mascara("##0.00", Numero(r, "ALIQUOTA")));
      }
    }
    if (imprimeFrete == 1) {
      ++l;
      rd.Imp(l, 2, "Base de Cálculo do Frete: ");
      rd.Imp(l, 31, Resumo(frete));
      rd.Imp(l, 57, "ICMS Frete: ");
      rd.Imp(l, 66, Resumo(icmsFrete));
    }
  } else if (percentualBase > 0 && imprimeFrete == 1) {
    // The tax falls on a percentage of the freight only: 80% of 250,00 is a base of 200,00, and
    // 12% of that gives 24,00 to withhold. A nonzero percentage without the freight parameter at 1
    // prints no summary.
    const double base = db::RoundSignificant(percentualBase * frete / 100);
    rd.Imp(52, 2, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    rd.Imp(53, 5, "VALOR DA PRESTACAO R$        " + Resumo(frete));
    rd.Imp(54, 5, "BASE DE CALCULO    R$        " + Resumo(base));
    rd.Imp(55, 5, "ICMS A SER RETIDO  R$        " + Resumo(db::RoundSignificant(aliquotaFrete * base / 100)));
  }

  // Number and receipt stub.
  rd.Imp(61, 86, numero);
  rd.Imp(63, 20, n.Texto("NOME_CLIENTE"));
  rd.Imp(63, 75, "R$ " + Mascara(kMoeda, n.Valor("VALOR_TOTAL")));
}

void Imprime(TF_Nota_Faturada& f) {
  print::ImpressoraMatricial& rd = f.RDprint;
  db::Database& banco = DataModule_Library->Database1;
  // Read once for the whole run. A null setting becomes an empty text, which leaves the item query
  // as it is.
  const std::string calculo = [] {
    const db::Value v = LeConfiguracao("calculo_faturamento");
    return v.IsNull() ? std::string() : v.AsString();
  }();

  impressao::Execucao e;
  e.pagina.linhas = 66;
  e.pagina.colunas = 166;
  e.pagina.lpp = rd.TamanhoQteLPP;
  e.pagina.fonte = print::FonteTamanho::S12cpp;
  e.setup = false;
  TF_Nota_Faturada* form = &f;
  // Cancelling the dialog returns false before any of its settings reach the printer; they are
  // applied only after it is accepted.
  e.confirma = [&rd, form] {
    if (!form->PrintDialog1->Execute()) return false;
    impressao::AplicaDialogoImpressao(*form->PrintDialog1, rd);
    return true;
  };
  // The execution receives just a pointer to this object, so it has to live until Executa returns.
  impressao::Numeracao numeracao(banco);
  e.numeracao = &numeracao;

  db::Query& q = f.Q_Imprime_Nota;
  q.Close();
  // Setting the base text again drops the conditions added by an earlier run. That text must
  // already hold a WHERE clause and use the alias N, because the next lines start with AND and
  // ORDER BY.
  q.SQL().SetText(f.sql_impressao);
  q.SQL().Add(" AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
  // This order also decides which invoice gets which new number, as numbers are handed out row by
  // row.
  q.SQL().Add(" ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
  q.Open();

  const bool formulario = f.controla_formulario > 0;
  double proximo = f.numero_nota_inicial;  // the form's numbers, one per invoice written back
  try {
    impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
      NotaAtual n{f, rd, q};
      n.preview = rd.OpcoesPreview.Preview;
      // Status "I" marks an invoice already printed, which keeps its number and uses up none.
      // Starting from 700, a new invoice, a reprint of 650 and another new one print 700, 650 and
      // 701.
      n.reimpressao = q.FieldByName("SITUACAO").AsString() == "I";
      if (n.reimpressao)
        n.numero = q.FieldByName("NOTA_SAIDA").AsFloat();
      else if (formulario)
        n.numero = proximo++;
      else
        n.numero = numeracao.Proximo(q.FieldByName("CODIGO_EMPRESA").AsFloat());
      // Without form control the field simply shows the last number composed, including that of a
      // reprint, and it is set here and not in the write-back.
      if (!formulario) f.numero_nota_inicial = n.numero;
      Compoe(n, calculo);
      // The empty result means there is nothing to store for a reprint, though its page has been
      // composed like the others.
      if (n.reimpressao) return {};
      // These values are copied out of the row because the write-back runs after the query may
      // have moved on.
      const db::Value chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
      const db::Value pedido = q.FieldByName("SEQUENCIAL_PEDIDO").Value();
      const db::Value empresa = q.FieldByName("CODIGO_EMPRESA").Value();
      const double numero = n.numero;
      // The connection argument is unused, as the statement runs through the form's own
      // Q_Atualiza_Nota.
      return [form, chave, pedido, empresa, formulario, numero](db::Connection&) {
        TAtualizacaoNota& a = form->Q_Atualiza_Nota;
        // One query object serves the write-backs of all invoices, so its four parameters are set
        // again each time.
        a.ParamByName("nota").SetValue(db::Value(numero));
        a.ParamByName("empresa").SetValue(empresa);
        a.ParamByName("sequencial_pedido").SetValue(pedido);
        a.ParamByName("sequencial_nota_saida").SetValue(chave);
        a.ExecSQL();
        // Only a completed update moves the form's number on: it runs after ExecSQL, so an error
        // there leaves the field unchanged.
        if (formulario) form->numero_nota_inicial = numero + 1;
      };
    });
  } catch (...) {
    // Closes the form's query on failure as well, then lets the caller see the error.
    q.Close();
    throw;
  }
  q.Close();
}

}  // namespace

// Has the plain signature that the registration below expects and only converts the argument.
void ImprimeNotaSaidaGualtero(void* formulario) { Imprime(FormDoArgumento(formulario)); }

void RegistraLayoutNotaSaidaGualtero() {
  // The text is the registered name of the layout and is independent of the function's own name.
  RegistraLayoutImpressao("ImprimeNotaSaidaGualtero", TipoImpressao::NotaSaida, &ImprimeNotaSaidaGualtero);
}
