// The Pastrilo continuous form. The number, the titles and the printed mark
// are written in the run's ledger, after the job went out.
#include "printing/U_ImpressaoNotaSaidaPastrilo.h"

#include <algorithm>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/U_ImpressaoNotaSaidaLista.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";
// Tag carried by the index query and handed to the numbering object. The header query and the
// updates below spell the same tag out inside their SQL text, so a new tag has to be changed there
// as well.
constexpr const char* kPrg = "/*PRG #6467*/";

// The header query; the list kind reaches the order through the invoice's load-list items.
const std::string kSqlCabecalho =
    std::string("SELECT /*PRG #6467*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SITUACAO, N.DATA_SAIDA, N.DATA_EMISSAO,"
    " N.TOTAL_PRODUTOS, N.VALOR_TOTAL, N.VALOR_FRETE FRETE, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES,"
    " N.PESO_BRUTO, N.PESO_LIQUIDO, P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO,"
    " DECODE(N.TIPO_FRETE, 'C','1','2') TIPO_FRETE,"
    " C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.TIPO_PESSOA, C.SUFRAMA, C.CGC CGC_CLIENTE,"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.ENDERECO || ' ' || C.NUMERO"
    "      ELSE PR.NOME || '-' || PR.ENDERECO END ENDERECO_CLIENTE,"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.BAIRRO ELSE ' ' END BAIRRO_CLIENTE,"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.INSCRICAO_ESTADUAL ELSE PR.INSCRICAO_ESTADUAL END"
    " INSCRICAO_ESTADUAL_CLIENTE,"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.CIDADE ELSE PR.CIDADE END CIDADE_CLIENTE,"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.CEP ELSE PR.CEP END CEP_CLIENTE,"
    " CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.UF ELSE PR.UF END UF_CLIENTE,"
    " T.SEQUENCIAL_TRANSPORTADORA,"
    " NVL(T.RAZAO_SOCIAL, 'O PROPRIO') || ' - ' || NVL(R.MOTORISTA_NOME, F.NOME) TRANSPORTATORA_E_MOTORISTA,"
    " T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,"
    " T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"
    " P.OBSERVACAO_NOTA, P.NUMERO_PEDIDO, R.PLACA_VEICULO,"
    " TALVO_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"
    " TALVO_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"
    " TALVO_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"
    " TALVO_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS"
    "  FROM TALVO_MAT.NOTA_SAIDA N"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE")
    + PedidoPelosItensDoRomaneio("N", "I", "P") +
    "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
    "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
    "  LEFT JOIN TALVO_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL"
    "  LEFT JOIN TALVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA > 0";

// The packaging and return declaration, printed in seven compressed pieces.
const char* const kDeclaracao =
    "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar "
    "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor."
    "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:"
    "RUA K, 815 - DIST. INDUSTRIAL - TARMEVILANDA MT - TELEFONE PARA AGENDAMENTO               (66) 5087 9364";

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;

// The factor of the titles' index at the issue date: 1 for the real, and
// where the index has no value at that date (the value is then the title's own).
double FatorIndice(NotaAtual& n) {
  // One factor serves the whole invoice: the query may return a row for each title of the order,
  // but only the first row is read.
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(std::string("SELECT ") + kPrg +
                  " talvo_fin.valor_indice( t.codigo_indice, :p_data_base) valor_indice, i.descricao"
                  "  FROM talvo_fin.titulo_receber t, talvo_mat.nota_saida n, talvo_ven.pedido p,"
                  "       talvo_fin.indice i, talvo_fin.relacionamento_titulo_receber r"
                  " WHERE t.sequencial_titulo_receber = r.sequencial_titulo_receber"
                  "   AND r.sequencial_pedido = p.sequencial_pedido"
                  "   AND p.sequencial_pedido = n.sequencial_pedido"
                  "   AND t.codigo_indice = i.codigo_indice"
                  "   AND n.sequencial_nota_saida = :p_sequencial_nota_saida");
  // The index is valued at the issue date, not at today's date, so a later reprint asks for the
  // value of the same day.
  q.ParamByName("p_data_base").SetValue(n.nota.FieldByName("DATA_EMISSAO").Value());
  q.ParamByName("p_sequencial_nota_saida").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  q.Open();
  // Without a title tied to the invoice's order the factor is neutral, and multiplying by it
  // changes nothing.
  if (q.IsEmpty()) return 1;
  std::string descricao = Campo(q, "DESCRICAO");
  // Upper-casing first lets "Real" and "real" match the comparison below.
  std::transform(descricao.begin(), descricao.end(), descricao.begin(), ::toupper);
  if (descricao == "REAL") return 1;
  const double v = Numero(q, "VALOR_INDICE");
  // A factor of 0 would print each title as zero. With a factor of 2.5 a title of 100 prints as
  // 250; with 0 turned into 1 it prints as 100.
  return v == 0 ? 1 : v;
}

// Lays one invoice out on the printer. Compoe is the entry point and calls the other methods in
// form order. The struct holds just a reference, so the NotaAtual must outlive it, and its numero
// and reimpressao must be set before Compoe runs.
struct Composicao {
  NotaAtual& n;

  // Reads the current row of the header query and keeps no state, which lets Compoe call it again
  // after each page break.
  void Cabecalho() {
    print::ImpressoraMatricial& rd = n.rd;
    rd.Imp(2, 63, "XX");
    rd.Imp(7, 2, n.Texto("DESCRICAO_NATUREZA_OPERACAO"));
    rd.Imp(7, 34, n.Texto("CODIGO_NATUREZA_OPERACAO"));
    rd.Imp(10, 2, n.Texto("RAZAO_SOCIAL_CLIENTE"));
    // Any type other than "J" is formatted as "F", so an unexpected type still gets a mask.
    rd.Imp(10, 64, DocumentoCliente(n.Texto("TIPO_PESSOA") == "J" ? "J" : "F", n.Texto("CGC_CLIENTE")));
    rd.Imp(10, 87, n.Data("DATA_EMISSAO"));
    rd.Imp(12, 2, n.Texto("ENDERECO_CLIENTE"));
    rd.Imp(12, 48, n.Texto("BAIRRO_CLIENTE"));
    rd.Imp(12, 73, n.Texto("CEP_CLIENTE"));
    rd.Imp(12, 87, n.Data("DATA_SAIDA"));
    rd.Imp(14, 2, n.Texto("CIDADE_CLIENTE"));
    rd.Imp(14, 60, n.Texto("UF_CLIENTE"));
    rd.Imp(14, 64, n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
  }

  // At most four titles, two a half, their values in reais.
  void Titulos() {
    // This query belongs to the form and may still be open on another invoice. It is closed before
    // the key is bound, then opened again for this one.
    db::Query& t = n.f.Q_TituloNota;
    t.Close();
    t.ParamByName("Sequencial_Nota_Saida").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    t.Open();
    const double fator = FatorIndice(n);
    const int linhas[4] = {17, 18, 17, 18}, numero[4] = {2, 2, 50, 50}, vencimento[4] = {17, 17, 65, 65},
              valor[4] = {31, 31, 78, 78}, largura[4] = {15, 15, 21, 21};
    // The limit of 4 is also the size of the tables above. A fifth title is left off the form, and
    // raising the limit without growing the tables would read past their end.
    for (int k = 0; !t.Eof() && k < 4; t.Next(), ++k) {
      n.rd.Imp(linhas[k], numero[k], n.NumeroTitulo(Campo(t, "NUMERO_TITULO")));
      n.rd.Imp(linhas[k], vencimento[k], Campo(t, "VENCIMENTO"));
      // The converted value is rounded before the mask is applied, so the mask receives a settled
      // amount and not the raw product.
      n.rd.Imp(linhas[k], valor[k],
               AlinhaDireita(Mascara(kMoeda, db::RoundSignificant(Numero(t, "VALOR") * fator)), largura[k]));
    }
    t.Close();
  }

  // Closes a page that is continued on another one. It covers the boxes for which Final has the
  // real figures, so that totals appear on the last page alone; the order number and the
  // registration line are printed on both kinds of page.
  void Asteriscos() {
    print::ImpressoraMatricial& rd = n.rd;
    rd.Imp(39, 8, "Nr. Pedido: " + n.Texto("NUMERO_PEDIDO"));
    rd.Imp(40, 78, "Reg. MA-MT 07.316-4");
    for (int l : {42, 44})
      for (int c : {8, 24, 50, 70, 82}) rd.Imp(l, c, "******");
    rd.Imp(47, 4, "****************");
    rd.Imp(47, 58, "**");
    rd.Imp(47, 60, "********");
    rd.Imp(47, 75, "***");
    rd.Imp(49, 4, "****************");
    rd.Imp(49, 48, "****************");
    rd.Imp(49, 71, "***");
    rd.Imp(49, 75, "*********");
    rd.Imp(51, 10, "***");
    rd.Imp(51, 20, "*****");
    rd.Imp(51, 72, "*******");
    rd.Imp(51, 85, "*******");
  }

  // Looks for the carrier's document in its entity record first, where the kind of person is
  // known, and falls back to the number of the header query.
  std::string DocumentoTransportadora() {
    if (!n.Nulo("SEQUENCIAL_TRANSPORTADORA")) {
      db::Query q(&DataModule_Library->Database1);
      q.SQL().SetText(
          " SELECT E.TIPO_ENTIDADE, E.CPF_CNPJ "
          " FROM TALVO_VEN.ENTIDADE E, "
          " TALVO_VEN.TRANSPORTADORA T "
          " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP "
          " AND E.ID_ENTIDADE = T.ID_ENTIDADE ");
      q.ParamByName("SEQUENCIAL_TRANSP").SetValue(n.nota.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
      q.Open();
      // An entity without a number is treated like a missing entity and drops through to the
      // fallback.
      if (!q.IsEmpty() && !Campo(q, "CPF_CNPJ").empty())
        return DocumentoCliente(Campo(q, "TIPO_ENTIDADE") == "J" ? "J" : "F", Campo(q, "CPF_CNPJ"));
    }
    // Also reached when the invoice has no carrier. No kind of person is at hand here, so the
    // number is formatted as "J".
    return DocumentoCliente("J", n.Texto("CGC_TRANSPORTADORA"));
  }

  // Runs once, after the last item, and so writes on the last page. It reads the header row, which
  // the item loop does not move.
  void Final() {
    print::ImpressoraMatricial& rd = n.rd;
    // Takes a field name of the header query and gives its masked amount, so all the amount boxes
    // share one format.
    auto dinheiro = [&](const char* c) { return Mascara(kMoeda, n.Valor(c)); };
    rd.Imp(39, 8, "Nr. Pedido: " + n.Texto("NUMERO_PEDIDO"));
    rd.Imp(40, 78, "Reg. MA-MT 07.316-4");
    rd.Imp(42, 3, dinheiro("BASE_ICMS"));
    rd.Imp(42, 22, dinheiro("IMPOSTO_ICMS"));
    rd.Imp(42, 50, "0,00");
    rd.Imp(42, 70, "0,00");
    rd.Imp(42, 82, dinheiro("TOTAL_PRODUTOS"));
    rd.Imp(44, 3, dinheiro("FRETE"));
    rd.Imp(44, 22, "0,00");
    rd.Imp(44, 50, "0,00");
    rd.Imp(44, 70, "0,00");
    rd.Imp(44, 82, dinheiro("VALOR_TOTAL"));
    rd.ImpF(47, 4, n.Texto("TRANSPORTATORA_E_MOTORISTA"), {print::comp17});
    rd.Imp(47, 58, n.Texto("TIPO_FRETE"));
    rd.Imp(47, 60, n.Texto("PLACA_VEICULO"));
    rd.Imp(47, 75, DocumentoTransportadora());
    rd.Imp(49, 4, n.Texto("ENDERECO_TRANSPORTADORA"));
    rd.Imp(49, 48, n.Texto("CIDADE_TRANSPORTADORA"));
    rd.Imp(49, 71, n.Texto("UF_TRANSPORTADORA"));
    rd.Imp(49, 75, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd.Imp(51, 10, n.Texto("QUANTIDADE_VOLUMES"));
    rd.Imp(51, 20, n.Texto("ESPECIE_VOLUMES"));
    rd.Imp(51, 72, AlinhaDireita(Mascara("#,##0.000", n.Valor("PESO_BRUTO")), 9));
    rd.Imp(51, 85, AlinhaDireita(Mascara("#,##0.000", n.Valor("PESO_LIQUIDO")), 9));
    rd.Imp(54, 10, JuntaLinhas(n.Texto("OBSERVACAO_NOTA")));
    const int inicio[7] = {1, 61, 121, 181, 241, 301, 361}, tamanho[7] = {60, 60, 60, 60, 60, 60, 40};
    // Accents come off after the cut, so the positions above refer to kDeclaracao as it is
    // written.
    for (int k = 0; k < 7; ++k)
      rd.ImpF(53 + k, 2, RemoveAcentosSimbolos(Copia(kDeclaracao, inicio[k], tamanho[k])), {print::comp17});
  }

  // Goes over the items twice: the first pass measures the body, the second prints it. The measure
  // is needed beforehand because the page-break test has to know whether more lines follow.
  void Compoe() {
    print::ImpressoraMatricial& rd = n.rd;
    db::Query& i = n.f.Q_Item_Pedido;
    i.Close();
    i.ParamByName("seq_nota").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    i.Open();
    int necessidade = 0;  // the lines the body needs, its product notes counted
    for (i.First(); !i.Eof(); i.Next()) {
      ++necessidade;
      // An item takes one line, two with a note of up to 55 characters and three with a longer
      // one. The limit of 55 must stay equal to the one used when the note is printed, or the
      // measure no longer fits the page.
      if (!Nulo(i, "OBSERVACAO_PRODUTO")) necessidade += Comprimento(Campo(i, "OBSERVACAO_PRODUTO")) <= 55 ? 1 : 2;
    }
    Cabecalho();
    // Called once, outside the item loop, so the titles appear on the first page and not on the
    // continued ones.
    Titulos();

    bool transporta = false;
    // linhasPagina counts the lines used on the current page, while linha is the printer row.
    // transportada becomes 1 once a carried total has been printed and takes one line off the
    // capacity of the pages that follow.
    int transportada = 0, linhasPagina = 0, linha = 21;
    // Runs over the whole invoice and is not reset at a page break, so the carried amount covers
    // all items printed so far.
    double total = 0;
    for (i.First(); !i.Eof(); i.Next()) {
      if (transporta && total > 0) {
        rd.Imp(linha, 1, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
        transportada = 1;
        transporta = false;
        ++linha;
      }
      ++linhasPagina;
      // A row whose item id is 0 prints nothing, keeps linha where it is and adds nothing to the
      // total.
      if (Numero(i, "ID_ITEM_SAIDA_PRODUTO") != 0) {
        rd.Imp(linha, 2, Campo(i, "CODIGO_PRODUTO"));
        // At most 25 characters of the product, a slash and 20 of the line make 46, so the outer
        // limit of 50 does not cut anything.
        rd.ImpF(linha, 8,
                Copia(Copia(Campo(i, "NOME_PRODUTO"), 1, 25) + "/" + Copia(Campo(i, "NOME_LINHA"), 1, 20), 1, 50),
                {print::comp17});
        rd.Imp(linha, 48, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
        rd.Imp(linha, 52, Campo(i, "CODIGO_UNIDADE_MEDIDA"));
        rd.Imp(linha, 55, AlinhaDireita(Mascara(",0.00", Numero(i, "QUANTIDADE")), 6));
        rd.Imp(linha, 65, AlinhaDireita(Mascara("#,##0.000000", Numero(i, "VALOR_UNITARIO")), 12));
        rd.Imp(linha, 79, AlinhaDireita(Mascara("##,###,##0.00#", Numero(i, "VALOR_TOTAL_PRODUTO")), 14));
        // A null rate prints a lone "%", which keeps it apart from a real rate of zero, printed as
        // "0%".
        rd.Imp(linha, 92, AlinhaDireita(Nulo(i, "ALIQUOTA_ICMS") ? std::string("%")
                                                                 : Mascara("0", Numero(i, "ALIQUOTA_ICMS")) + "%",
                                        5));
        if (!Nulo(i, "OBSERVACAO_PRODUTO")) {
          const std::string nota = Campo(i, "OBSERVACAO_PRODUTO");
          ++linha;
          // The first 55 characters go here and up to 120 more, from character 56, on the next
          // line. Both lines are added to linhasPagina, as the first pass did in its measure.
          rd.ImpF(linha, 7, Copia(nota, 1, 55), {print::comp17});
          ++linhasPagina;
          if (Comprimento(nota) > 55) {
            ++linha;
            rd.ImpF(linha, 7, Copia(nota, 56, 120), {print::comp17});
            ++linhasPagina;
          }
        }
        ++linha;
        // Rounded at each addition, so floating-point residue is not left to build up over a long
        // invoice.
        total = db::RoundSignificant(total + Numero(i, "VALOR_TOTAL_PRODUTO"));
      }
      // Tested after a complete item, so an item and its note are not split between pages. With 17
      // one-line items the 16th gives 16 > 15, 17 > 15 and 16 < 17, and the 17th opens the second
      // page. With 16 items the last test fails and they stay on one page.
      if (linhasPagina > 15 - transportada && necessidade > 15 && linhasPagina < necessidade) {
        transporta = true;
        ++linha;
        rd.Imp(linha, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
        // The order matters: the carry line and the asterisks belong to the page being closed, so
        // they come before Novapagina, and the header is repeated after it.
        Asteriscos();
        rd.Novapagina();
        Cabecalho();
        linha = 22;
        linhasPagina = 0;
      }
    }

    db::Query& o = n.f.Q_Obs_Pastri;
    o.Close();
    o.ParamByName("seq_nota").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    o.Open();
    int linhaObs = 33;
    for (; !o.Eof(); o.Next()) rd.Imp(++linhaObs, 2, JuntaLinhas(Campo(o, "OBSERVACAO")));
    o.Close();
    Final();
  }
};

// Opens the selection, sets up the job and gives Executa a callback that prints one invoice and
// returns the database write belonging to it. Printing and writing are kept apart so that nothing
// is recorded for a job that did not go out.
void Imprime(TF_Nota_Faturada& f) {
  if (!AbreNotasDaLista(f, kSqlCabecalho, "N")) return;
  db::Query& q = f.Q_Imprime_Nota;
  db::Database& banco = DataModule_Library->Database1;
  // The run holds just a pointer to this object, which therefore has to live until Executa
  // returns.
  impressao::Numeracao numeracao(banco, kPrg);
  numeracao.saltaSeisZeros = true;
  impressao::Execucao e;
  e.pagina.linhas = 66;
  e.pagina.colunas = 80;
  e.pagina.lpp = f.RDprint3.TamanhoQteLPP;
  e.pagina.fonte = print::FonteTamanho::S12cpp;
  e.setup = true;
  e.numeracao = &numeracao;
  const bool formulario = f.controla_formulario != 0;
  // Local counter for the form's numbers. The form's own field changes only in the writes, so it
  // cannot number the invoices while they print: starting at 100, the first two take 100 and 101
  // while the field still shows 100.
  double proximo = f.numero_nota_inicial;
  TF_Nota_Faturada* form = &f;
  try {
    impressao::Executa(f.RDprint3, banco, q, e, [&]() -> impressao::Gravacao {
      NotaAtual n{f, f.RDprint3, q};
      const bool impressa = q.FieldByName("SITUACAO").AsString() == "I";
      // Three cases: with the form's numbers this is false, a printed invoice keeps the number it
      // has, and one not yet printed takes a new number from the company's sequence.
      const bool numera = !formulario && !impressa;  // a new number, with its titles
      double numero;
      if (formulario) numero = proximo++;
      else if (impressa) numero = q.FieldByName("NOTA_SAIDA").AsFloat();
      else numero = numeracao.Proximo(q.FieldByName("CODIGO_EMPRESA").AsFloat());
      n.numero = numero;
      n.reimpressao = !numera;  // titles keep their numbers unless the invoice is renumbered
      Composicao{n}.Compoe();
      // Copied out of the row now, because the returned write runs later, when the query may stand
      // on another invoice.
      const db::Value chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
      const db::Value pedido = q.FieldByName("SEQUENCIAL_PEDIDO").Value();
      const db::Value empresa = q.FieldByName("CODIGO_EMPRESA").Value();
      // Captures by value throughout: the callback's locals are gone when the write runs. The form
      // is captured as a pointer and has to stay alive until the run ends.
      return [form, chave, pedido, empresa, numera, formulario, numero](db::Connection& con) {
        // A reprint already has its number and a form-numbered invoice does not take one from the
        // sequence, so neither passes through this update.
        if (numera) {
          TAtualizacaoNota& a = form->Q_Atualiza_Nota;
          a.ParamByName("nota").SetValue(db::Value(numero));
          a.ParamByName("empresa").SetValue(empresa);
          a.ParamByName("sequencial_pedido").SetValue(pedido);
          a.ParamByName("sequencial_nota_saida").SetValue(chave);
          a.ExecSQL();
        }
        // Both texts set the status to 'I', which makes a later run treat the invoice as a
        // reprint. With the form's numbers the series is set to 'U' too.
        con.ExecuteWith(formulario ? "UPDATE /*PRG #6467*/ TALVO_MAT.NOTA_SAIDA "
                                     "   SET SITUACAO = 'I' ,"
                                     "       SERIE = 'U' "
                                     " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida "
                                   : "UPDATE /*PRG #6467*/ TALVO_MAT.NOTA_SAIDA "
                                     "   SET SITUACAO = 'I' "
                                     " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ",
                        {{"sequencial_nota_saida", chave}});
        // The lots shipped on the invoice's order carry its number in their own
        // product current-account rows.
        con.ExecuteWith("UPDATE /*PRG #6467*/ TALVO_VEN.CONTA_CORRENTE_PRODUTO"
                        "       SET DOCUMENTO = :nota_saida"
                        " WHERE SEQ_CONTA_CORRENTE IN (SELECT L.SEQUENCIAL_CONTA_CORRENTE"
                        "          FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
                        "          JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
                        "          JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
                        "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)",
                        {{"nota_saida", db::Value(numero)}, {"sequencial_nota_saida", chave}});
        // Moves the form on to the number after the one just recorded, for example from 100 to
        // 101, so the next run continues from there.
        if (formulario) form->numero_nota_inicial = numero + 1;
      };
    });
  } catch (...) {
    // The query belongs to the form, so it is closed on failure too, and the exception goes on to
    // the caller.
    q.Close();
    throw;
  }
  q.Close();
}

}  // namespace

void ImprimeNotaSaidaPastrilo(void* formulario) { Imprime(FormDoArgumento(formulario)); }

void RegistraLayoutNotaSaidaPastrilo() {
  // The string is the key under which the layout is found, so it has to stay as it is even if the
  // function is renamed.
  RegistraLayoutImpressao("ImprimeNotaSaidaPastrilo", TipoImpressao::NotaSaida, &ImprimeNotaSaidaPastrilo);
}
