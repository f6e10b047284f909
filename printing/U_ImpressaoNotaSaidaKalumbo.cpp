// The outgoing invoices of the firm Kalumbo: two single-page forms of 66
// lines with a receipt stub at the foot, the whole selection in one job.
// Kalumbo (96 columns) asks for the printer first; KalumboNorte (166
// columns) opens the set-up dialog, sits one row higher and adds the due
// dates of collection-species titles.
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaSaidaKalumboBralmira.h"
#include "printing/U_ImpressaoNotaSaidaUmTrabalho.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

// In this mask a 0 always prints a digit and a # only when there is one, so an amount of zero
// still shows one digit before the decimal mark and two after it.
constexpr const char* kMoeda = "###,###,##0.00";
// The plants' registrations, printed under the slaughterhouse line.
constexpr const char* kCnpjKalumbo = "45.123.456/0001-10";
constexpr const char* kCnpjDranvik = "52.654.321/0001-77";

using impressao::Campo;
using impressao::Numero;

// Lets one composing routine serve both forms: rows are written as Kalumbo has them and shifted by
// L, columns that differ are given as a pair to C. For example L(41) is 41 on Kalumbo and 40 on
// KalumboNorte.
struct Forma {
  bool norte;
  // Kalumbo's row; KalumboNorte sits one row higher.
  int L(int linha) const { return norte ? linha - 1 : linha; }
  // Takes Kalumbo's column first and KalumboNorte's second; swapping the two still compiles, and
  // only the printed page shows it.
  int C(int kalumbo, int kalumboNorte) const { return norte ? kalumboNorte : kalumbo; }
};

// Composes one invoice page from top to bottom. The order matters in places: the items loop
// supplies the freight type that Q_Frete needs, and Q_Parametros must be open before the seal line
// and the freight box are decided.
void Compoe(const Forma& k, NotaAtual& n) {
  print::ImpressoraMatricial& rd = n.rd;
  TF_Nota_Faturada& f = n.f;
  db::Connection& sessao = DataModule_Library->Database1.Session();
  const db::Value chave = n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  const db::Value empresa = n.nota.FieldByName("CODIGO_EMPRESA").Value();
  // Kalumbo prints its blocks in a style each; KalumboNorte in the default pitch.
  auto imp = [&](int linha, int coluna, const std::string& texto, print::TipoFonte estilo) {
    if (k.norte)
      rd.Imp(linha, coluna, texto);
    else
      rd.ImpF(linha, coluna, texto, {estilo});
  };
  const std::string numero = k.norte ? Mascara("000000", n.numero) : NumeroSeisDigitos(n.numero);

  // The session's current company decides the seal line and the freight box.
  f.Q_Parametros.Close();
  f.Q_Parametros.ParamByName("codigo_empresa").SetValue(static_cast<double>(EmpresaAtual()));
  f.Q_Parametros.Open();

  imp(k.L(3), 60, "XX", print::normal);
  imp(k.L(3), 86, numero, print::normal);
  if (k.norte)
    rd.Imp(7, 2, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 28));
  else
    rd.ImpF(8, 2, n.Texto("CODIGO_NATUREZA_OPERACAO") + "-" + Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25),
            {print::normal});
  imp(k.L(8), 30, n.Texto("CODIGO_NATUREZA_OPERACAO"), print::normal);
  imp(k.L(11), 2, n.Texto("NOME_ENTIDADE_CLIENTE"), print::normal);
  const std::string cgc = n.Texto("CGC_CLIENTE");
  // The document is printed only when the invoice has one. Any person type other than "J", an
  // empty one included, is formatted as "F".
  if (!cgc.empty()) imp(k.L(11), 62, DocumentoCliente(n.Texto("TIPO_PESSOA") == "J" ? "J" : "F", cgc), print::normal);
  imp(k.L(11), k.C(85, 86), n.Data("DATA_EMISSAO"), print::normal);
  imp(k.L(13), 2, n.Texto("ENDERECO_CLIENTE"), print::normal);
  imp(k.L(13), k.C(53, 52), n.Texto("BAIRRO_CLIENTE"), print::normal);
  imp(k.L(13), 73, n.Texto("CEP_CLIENTE"), print::normal);
  imp(k.L(13), k.C(85, 86), n.Data("DATA_SAIDA"), print::normal);
  imp(k.L(15), 2, n.Texto("CIDADE_CLIENTE"), print::normal);
  imp(k.L(15), k.C(38, 37), n.Texto("FONE_CLIENTE"), print::normal);
  imp(k.L(15), k.C(57, 56), n.Texto("UF_CLIENTE"), print::normal);
  // The state registration is formatted by a database function, so each invoice costs one extra
  // query here. A null result prints as blank instead of being read as a string.
  const db::Value inscricao =
      sessao.QueryValue("Select talvo.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE "
                        "From DUAL ",
                        {{"inscricao", n.nota.FieldByName("INSCRICAO_ESTADUAL_CLIENTE").Value()},
                         {"tipo_pessoa", n.nota.FieldByName("TIPO_PESSOA").Value()},
                         {"uf", n.nota.FieldByName("UF_CLIENTE").Value()}});
  imp(k.L(15), 62, inscricao.IsNull() ? std::string() : inscricao.AsString(), print::normal);
  // The exit time: the server's clock when the print query was opened.
  rd.Imp(14, 86, Copia(n.Texto("HORA_SAIDA"), 1, 5));
  // With no parameter row for the company the seal line is left out, the same as when the flag is
  // not 1.
  if (!f.Q_Parametros.IsEmpty() && Numero(f.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
    imp(k.L(16), 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + n.Texto("SELO_FISCAL"), print::normal);

  // Items.
  db::Query& i = f.Q_Item_Nota;
  i.Close();
  if (LeConfiguracao("calculo_faturamento").AsString() == "METODO_E")
    i.SQL().SetText(f.Q_Item_Nota_MetodoC.SQL().Text());
  i.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  i.Open();
  // These first item rows are real page rows and do not pass through L: KalumboNorte starts its
  // items four rows lower than Kalumbo, although the rest of its page sits one row higher.
  int linha = k.norte ? 23 : 19;
  int itens = 0;
  // Both values are overwritten by each item, so after the loop they hold the last row's. An
  // invoice without items leaves the type empty and the quantity at zero.
  std::string tipoFrete;
  double quantidadeUltimo = 0;
  for (; !i.Eof(); i.Next(), ++linha, ++itens) {
    tipoFrete = Campo(i, "TIPO_FRETE");
    quantidadeUltimo = Numero(i, "QUANTIDADE");
    imp(linha, 1, RetRec(Mascara(k.norte ? "#####" : "####", Numero(i, "CODIGO_PRODUTO")), 5), print::comp12);
    imp(linha, 7, Copia(Campo(i, "DESCRICAO"), 1, 40), print::comp12);
    imp(linha, k.C(51, 50), Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"), print::comp12);
    imp(linha, k.C(55, 54), Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, k.norte ? 3 : 2), print::comp12);
    imp(linha, k.C(57, 56), RetRec(Mascara("00#.###", Numero(i, "QUANTIDADE")), 7), print::comp12);
    imp(linha, k.C(65, 64), RetRec(Mascara("#####.00", Numero(i, "PESO_LIQUIDO")), 6), print::comp12);
    imp(linha, 72, RetRec(Mascara("###,##0.00", Numero(i, "VALOR_UNITARIO")), 8), print::comp12);
    imp(linha, 83, RetRec(Mascara(kMoeda, Numero(i, "TOTAL_ITEM")), 10), print::comp12);
    imp(linha, 94, Mascara("#0", Numero(i, "ALIQUOTA_ICMS")), print::comp12);
  }
  if (itens == 11 || itens == 12)
    linha = k.L(36);
  else if (itens < 10)
    linha = k.L(35);
  else if (itens > 12)
    linha = k.L(37);

  f.Q_Observacao.Close();
  // Both check queries are only read here, never opened. Active is tested first, so a query that
  // is closed counts as no instead of being read; one positive quantity in either of them is
  // enough.
  const bool marchant = (f.Q_VerificaMarchant.Active() && !f.Q_VerificaMarchant.IsEmpty() &&
                         Numero(f.Q_VerificaMarchant, "QUANTIDADE") > 0) ||
                        (f.Q_VerificaDistribuicao.Active() && !f.Q_VerificaDistribuicao.IsEmpty() &&
                         Numero(f.Q_VerificaDistribuicao, "QUANTIDADE") > 0);
  // The statement is chosen afresh for each invoice, while the query is closed. The parameter is
  // set after the text, so that it belongs to the statement now in place.
  f.Q_Observacao.SQL().SetText(marchant ? f.Q_ObservacaoMarchant.SQL().Text() : f.Q_Observacao_MetodoC.SQL().Text());
  f.Q_Observacao.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  f.Q_Observacao.Open();

  // Body remarks follow the items from the row chosen above, wrapped to 61 characters, and move
  // linha down one row per line. The boxes further down use fixed rows, so nothing after this
  // depends on where the remarks end.
  if (!n.Nulo("OBSERVACOES_CORPO"))
    for (const std::string& l : QuebraLinhas(JuntaLinhas(n.Texto("OBSERVACOES_CORPO")), 61)) rd.Imp(linha++, 11, l);

  f.Q_Frete.Close();
  f.Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  // This must come after the items loop, which is where tipoFrete gets its value.
  f.Q_Frete.ParamByName("tipo_frete").SetAsString(tipoFrete);
  f.Q_Frete.Open();
  f.Q_PesoNota.Close();
  f.Q_PesoNota.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave);
  f.Q_PesoNota.Open();

  if (!n.Nulo("OBSERVACOES")) rd.Imp(k.L(39), 40, n.Texto("OBSERVACOES"));
  imp(k.L(41), 8, Mascara(kMoeda, n.Valor("BASE_ICMS")), print::normal);
  imp(k.L(41), 24, Mascara(kMoeda, n.Valor("IMPOSTO_ICMS")), print::normal);
  imp(k.L(41), 50, "0,00", print::normal);
  imp(k.L(41), 70, "0,00", print::normal);
  imp(k.L(41), 82, Mascara(kMoeda, n.Valor("TOTAL_PRODUTOS")), print::normal);
  // The freight box shows zero only when both conditions fail: the company does not print freight
  // and the invoice's freight type is not "1". With the flag at 0 and type "1" the amount is still
  // printed.
  const bool semFrete = (f.Q_Parametros.IsEmpty() || Numero(f.Q_Parametros, "IMPRIME_FRETE_NOTA") == 0) &&
                        (f.Q_Frete.IsEmpty() || Campo(f.Q_Frete, "TIPO_FRETE") != "1");
  imp(k.L(43), 8, semFrete ? std::string("0,00") : Mascara(kMoeda, n.Valor("FRETE")), print::normal);
  imp(k.L(43), 24, "0,00", print::normal);
  imp(k.L(43), 50, Mascara(kMoeda, n.Valor("DESPESAS_ACESSORIAS")), print::normal);
  imp(k.L(43), 70, Mascara(kMoeda, n.Valor("VALOR_TOTAL_IPI")), print::normal);
  imp(k.L(43), 82, Mascara(kMoeda, n.Valor("VALOR_TOTAL")), print::normal);

  imp(k.L(46), 2, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"), print::normal);
  imp(k.L(46), k.C(56, 55), n.Texto("TIPO_FRETE"), print::normal);
  imp(k.L(46), 59, n.Texto("PLACA_VEICULO"), print::normal);
  const std::string cgcTransportadora = n.Texto("CGC_TRANSPORTADORA");
  // Only Kalumbo formats the carrier's number, and only at a length of 14; any other length, and
  // every number on KalumboNorte, prints as it is stored.
  imp(k.L(46), 75,
      !k.norte && Comprimento(cgcTransportadora) == 14 ? DocumentoCliente("J", cgcTransportadora) : cgcTransportadora,
      print::normal);
  imp(k.L(48), 2, n.Texto("ENDERECO_TRANSPORTADORA"), print::normal);
  imp(k.L(48), 48, k.norte ? n.Texto("CIDADE_TRANSPORTADORA") : Copia(n.Texto("CIDADE_TRANSPORTADORA"), 1, 18),
      print::normal);
  imp(k.L(48), k.C(71, 70), n.Texto("UF_TRANSPORTADORA"), print::normal);
  imp(k.L(48), 75, n.Texto("INSCRICAO_ESTADUAL_TRANSP"), print::normal);
  imp(k.L(50), 10, n.Texto("QUANTIDADE_VOLUMES"), print::normal);
  imp(k.L(50), 20, quantidadeUltimo > 1 ? std::string("DIVERSOS") : n.Texto("ESPECIE_VOLUMES"), print::normal);
  imp(k.L(50), 67, Mascara("###.000", n.Valor("PESO_BRUTO")), print::normal);
  // The net weight comes from its own query and not from the invoice row as the gross weight does;
  // no row counts as zero.
  imp(k.L(50), 84, Mascara("###.000", f.Q_PesoNota.IsEmpty() ? 0.0 : Numero(f.Q_PesoNota, "PESO_LIQUIDO")),
      print::normal);

  // Fiscal observations, as many lines as fit above the slaughterhouse lines.
  linha = k.L(53);
  for (db::Query& o = f.Q_Observacao; !o.Eof(); o.Next())
    for (const std::string& l : QuebraLinhas(JuntaLinhas(Campo(o, "OBSERVACAO")), 61)) {
      // Four rows are available, 53 to 56 on Kalumbo and 52 to 55 on KalumboNorte. The break
      // leaves only the inner loop, but linha stays past the limit, so later observations are read
      // and print nothing.
      if (linha > k.L(56)) break;
      rd.ImpF(linha++, 2, l, {print::comp17});
    }

  // This is the company of the invoice itself, unlike the session's company used for Q_Parametros,
  // and the two can differ.
  const double codigoEmpresa = n.Valor("CODIGO_EMPRESA");
  bool abatedouro = false;
  // The category limit applies to company 1 alone: category 209 gets the two lines, 210 does not.
  // Company 2 gets its own pair whatever the category.
  if (codigoEmpresa == 1 && n.Valor("CATEGORIA_PEDIDO_NOTA") < 210) {
    imp(k.L(57), 1,
        k.norte ? "GADO ABATIDO NO FRIGORIFICO KALUMBO LTDA " : "GADO ABATIDO NO FRIGOIFICO KALUMBO LTDA ",
        print::comp12);
    imp(k.L(58), 1, std::string("CERPALHA/SP - CNPJ ") + kCnpjKalumbo, print::comp12);
    abatedouro = true;
  } else if (codigoEmpresa == 2) {
    imp(k.L(57), 1, "GADO ABATIDO NO FRIGORIFICO DRANVIK LTDA ", print::comp12);
    imp(k.L(58), 1, std::string("BORVEDO/SP - CNPJ ") + kCnpjDranvik, print::comp12);
    abatedouro = true;
  }

  if (k.norte) {
    const db::Value cobranca = sessao.QueryValue(
        "Select 1 "
        "  from talvo_ven.pedido p,"
        "       talvo_fin.especie_cobranca e"
        " where p.sequencial_pedido = :sequencial_pedido "
        "   and p.id_especie_cobranca = e.id_especie_cobranca"
        "   and e.tipo = 'CO' ",
        {{"sequencial_pedido", n.nota.FieldByName("SEQUENCIAL_PEDIDO").Value()}});
    // The statement selects the constant 1, so a null can only mean that no row matched and the
    // order's collection species is not of type 'CO'.
    if (!cobranca.IsNull()) {
      f.Q_Fatura.Close();
      f.Q_Fatura.ParamByName("sequencial_nota_saida").SetValue(chave);
      f.Q_Fatura.Open();
      std::string vencimentos = "Venc. ";
      // Titles without a due date are skipped. If none has one, the line still prints with just
      // its "Venc. " label.
      for (db::Query& t = f.Q_Fatura; !t.Eof(); t.Next())
        if (!t.FieldByName("DATA_VENCIMENTO").IsNull())
          vencimentos += db::FormatDateTime("dd/mm/yyyy", t.FieldByName("DATA_VENCIMENTO").AsDateTime()) + "  ";
      // Only KalumboNorte reaches this, so the rows are given directly and not through L. Its
      // slaughterhouse lines stand on 56 and 57: with them the dates go to 55, without them to 57.
      rd.ImpF(abatedouro ? 55 : 57, 1, vencimentos, {print::comp17});
    }
  }

  // The receipt stub repeats the number, the customer and the total on rows 62 and 64, one row
  // higher on KalumboNorte.
  imp(k.L(62), 54, "RG:", print::comp12);
  imp(k.L(62), 86, numero, print::comp12);
  imp(k.L(64), 20, n.Texto("NOME_CLIENTE"), print::comp12);
  imp(k.L(64), 75, "R$ " + Mascara(kMoeda, n.Valor("VALOR_TOTAL")), print::comp12);
}

// Shared run of both layouts: choose the printer, set the page, open the job, open the selection,
// then hand everything to ImprimeEmUmTrabalho, with Compoe as the callback that draws each page.
void ImprimeKalumbo(void* formulario, bool norte) {
  TF_Nota_Faturada& f = FormDoArgumento(formulario);
  print::ImpressoraMatricial& rd = norte ? f.RDprint : f.RDprint4;
  // The dialog comes before Abrir, so cancelling it can simply return with no job to undo. Its
  // choices are applied to the printer before the page size is set.
  if (!norte) {
    if (!f.PrintDialog1->Execute()) return;
    impressao::AplicaDialogoImpressao(*f.PrintDialog1, rd);
  }
  rd.TamanhoQteLinhas = 66;
  rd.TamanhoQteColunas = norte ? 166 : 96;
  rd.TamanhoQteLPP = print::TamanhoLPP::Seis;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
  rd.UsaGerenciadorImpr = true;
  rd.Abrir();
  // Here the job is already open when the user can cancel, so it has to be aborted first. The code
  // below relies on ui::Abort not coming back.
  if (norte && !rd.Setup()) {
    rd.Abortar();  // nothing of a cancelled set-up stays open
    ui::Abort();
  }

  db::Query& q = f.Q_Imprime_Nota;
  q.Close();
  // The form's statement must end inside its WHERE clause, because a condition starting with AND
  // is appended to it and the ORDER BY has to come last. The second sort key fixes the order of
  // invoices with equal numbers.
  q.SQL().SetText(f.sql_impressao);
  q.SQL().Add(" AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
  q.SQL().Add(" ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
  // The job is open by now, so a failing query must abort it before the error goes on to the
  // caller; the bare throw passes on the same exception.
  try {
    q.Open();
  } catch (...) {
    rd.Abortar();
    throw;
  }

  TrabalhoUnico t;
  t.saltaSeisZeros = !norte;
  t.gravaComNumeroDigitado = true;
  t.gravaAnterioresNaFalha = true;
  // The lambda keeps its own copy of this small struct, so it does not depend on the local
  // variable.
  const Forma forma{norte};
  t.compoe = [forma](NotaAtual& n) { Compoe(forma, n); };
  ImprimeEmUmTrabalho(f, rd, q, t);
}

}  // namespace

// Works in two passes: the text is cut into words, then the words are packed greedily into lines.
// Empty or blank text gives an empty list, so callers print nothing for it.
std::vector<std::string> nota_saida::QuebraLinhas(const std::string& texto, int largura) {
  // Words are runs between blanks and tabs; a passage between quotes is one word.
  std::vector<std::string> palavras;
  std::string atual;
  char aspa = 0;
  for (char c : texto) {
    // Inside quotes blanks are kept and only the same quote sign closes the passage, so a " may
    // stand between two '. Without a closing sign the rest of the text becomes one word.
    if (aspa) {
      atual.push_back(c);
      if (c == aspa) aspa = 0;
    } else if (c == ' ' || c == '\t') {
      if (!atual.empty()) palavras.push_back(atual);
      atual.clear();
    } else {
      if (c == '"' || c == '\'') aspa = c;
      atual.push_back(c);
    }
  }
  if (!atual.empty()) palavras.push_back(atual);

  std::vector<std::string> linhas;
  std::string linha;
  // The 1 is the joining blank. With width 5, "aa bb cc" gives "aa bb" (2+1+2 = 5 fits) and then
  // "cc" (5+1+2 = 8 does not). A word wider than the limit gets a line to itself, uncut.
  for (const std::string& p : palavras) {
    if (linha.empty())
      linha = p;
    else if (Comprimento(linha) + 1 + Comprimento(p) <= largura)
      linha += " " + p;
    else {
      linhas.push_back(linha);
      linha = p;
    }
  }
  if (!linha.empty()) linhas.push_back(linha);
  return linhas;
}

void ImprimeNotaSaidaKalumbo(void* formulario) { ImprimeKalumbo(formulario, false); }
void ImprimeNotaSaidaKalumboNorte(void* formulario) { ImprimeKalumbo(formulario, true); }
