// The payable titles of a purchase invoice's taxes withheld at source.
//
// TALVO_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO(p_sequencial_nota_entrada,
// p_seq_tributacao_entrada, p_codigo_empresa) makes the titles of the invoice's withheld-tax lines
// (TALVO_MAT.TRIBUTACAO_ENTRADA of a type with RETENCAO_FONTE 1 and GERA_TITULO_PAGAR 1) agree with
// the lines; a line key limits it to that line, Null or 0 does every line of the invoice. The tax
// is withheld from the supplier's payment, so a line has its title only while the invoice has a
// supplier title of its own (a title of the invoice without a tax line), the line a value above 0
// and its type a TIPO_IMPOSTO_TITULO row for the company (p_codigo_empresa; Null or 0: the
// invoice's). Such a title is the company's, of the row's creditor and species, worth the line's
// value, numbered "<invoice number>-<tax type>", issued on the invoice's entry date and due on the
// row's day (the month's last day when shorter) of the month after the earliest due date of the
// supplier's titles. A title already paid in part or in full is kept as it is; any other title of
// a line that no longer qualifies is deleted with its cost rows. It does not commit: the caller's
// block does.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

struct Linha {
  db::Value chave, tipo, credor, especie;
  double valor = 0;
  int dia = 0;
};

bool Paga(db::Connection& c, const db::Value& titulo) {
  return c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :t"
                      "   AND (T.DATA_BAIXA IS NOT NULL OR NVL(T.VALOR_PAGO, 0) <> 0"
                      "     OR EXISTS (SELECT 1 FROM TALVO_FIN.PAGAMENTO_TITULO P"
                      "                 WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))",
                      {{"t", titulo}})
             .AsFloat() > 0;
}

// Day 'dia' of the month after 'referencia', the month's last day when it has fewer.
double Vencimento(double referencia, int dia) {
  const db::DateParts p = db::DecodeDateTime(referencia);
  const int ano = p.month == 12 ? p.year + 1 : p.year, mes = p.month == 12 ? 1 : p.month + 1;
  return db::EncodeDate(ano, mes, std::clamp(dia, 1, db::DaysInMonth(ano, mes)));
}

db::Value AtualizaImpostoTituloDataPgto(db::Connection& c, std::vector<db::Value>& a) {
  a.resize(3);
  const db::Value nota = a[0];
  const db::Value linha = a[1].IsNull() || a[1].AsFloat() == 0 ? db::Value() : a[1];
  if (nota.IsNull()) return db::Value();
  db::Statement n = c.Prepare("SELECT CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA"
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :n");
  n.BindAll({{"n", nota}});
  if (!n.Step()) return db::Value();
  const db::Value empresa = a[2].IsNull() || a[2].AsFloat() == 0 ? n.Column(0) : a[2];
  const std::string numero = n.Column(1).IsNull() ? std::string() : n.Column(1).AsString();
  const db::Value emissao = n.Column(2);

  const db::Value primeiro = c.QueryValue(
      "SELECT MIN(DATA_VENCIMENTO) FROM TALVO_FIN.TITULO_PAGAR"
      " WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
      {{"n", nota}});

  std::vector<Linha> linhas;
  if (!primeiro.IsNull()) {
    db::Statement s = c.Prepare(
        "SELECT T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.CODIGO_TIPO_IMPOSTO, NVL(T.IMPOSTO_CREDITADO, 0),"
        "       C.CODIGO_FORNECEDOR, C.SEQUENCIAL_ESPECIE_TITULO, C.DIA_VENCIMENTO"
        "  FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
        "  JOIN TALVO_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
        "  JOIN TALVO_FIS.TIPO_IMPOSTO_TITULO C ON C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
        "   AND C.CODIGO_EMPRESA = :e"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :n AND I.RETENCAO_FONTE = 1 AND I.GERA_TITULO_PAGAR = 1"
        "   AND NVL(T.IMPOSTO_CREDITADO, 0) > 0"
        " ORDER BY T.SEQUENCIAL_TRIBUTACAO_ENTRADA");
    s.BindAll({{"n", nota}, {"e", empresa}});
    while (s.Step()) {
      Linha l{s.Column(0), s.Column(1), s.Column(3), s.Column(4), s.Column(2).AsFloat(),
              static_cast<int>(s.Column(5).AsFloat())};
      if (linha.IsNull() || l.chave.AsFloat() == linha.AsFloat()) linhas.push_back(l);
    }
  }
  std::set<double> validas;
  for (const Linha& l : linhas) validas.insert(l.chave.AsFloat());

  // The titles the invoice's tax lines have now: those whose line no longer qualifies go.
  struct Titulo {
    db::Value seq, linha;
  };
  std::vector<Titulo> titulos;
  db::Statement t = c.Prepare("SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TRIBUTACAO_ENTRADA FROM TALVO_FIN.TITULO_PAGAR"
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NOT NULL"
                              " ORDER BY SEQUENCIAL_TITULO_PAGAR");
  t.BindAll({{"n", nota}});
  while (t.Step())
    if (linha.IsNull() || t.Column(1).AsFloat() == linha.AsFloat()) titulos.push_back({t.Column(0), t.Column(1)});
  std::set<double> comTitulo;
  for (const Titulo& x : titulos) {
    comTitulo.insert(x.linha.AsFloat());
    if (validas.count(x.linha.AsFloat()) || Paga(c, x.seq)) continue;
    c.ExecuteWith("DELETE FROM TALVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", x.seq}});
    c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", x.seq}});
  }

  for (const Linha& l : linhas) {
    const db::Param vence{"v", db::Value(Vencimento(primeiro.AsFloat(), l.dia)), true};
    const db::Params campos{{"e", empresa}, {"f", l.credor}, {"s", l.especie}, {"valor", db::Value(l.valor)}, vence};
    if (comTitulo.count(l.chave.AsFloat())) {
      db::Statement x = c.Prepare("SELECT SEQUENCIAL_TITULO_PAGAR FROM TALVO_FIN.TITULO_PAGAR"
                                  " WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND SEQUENCIAL_TRIBUTACAO_ENTRADA = :l");
      x.BindAll({{"n", nota}, {"l", l.chave}});
      std::vector<db::Value> seqs;
      while (x.Step()) seqs.push_back(x.Column(0));
      for (const db::Value& seq : seqs) {
        if (Paga(c, seq)) continue;
        db::Params p = campos;
        p.push_back({"t", seq});
        c.ExecuteWith("UPDATE TALVO_FIN.TITULO_PAGAR SET CODIGO_EMPRESA = :e, CODIGO_FORNECEDOR = :f,"
                      " SEQUENCIAL_ESPECIE_TITULO = :s, VALOR = :valor, DATA_VENCIMENTO = :v,"
                      " DATA_VENCIMENTO_ORIGINAL = :v WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                      p);
      }
      continue;
    }
    db::Params p = campos;
    const std::string tipo = std::to_string(static_cast<long long>(l.tipo.AsFloat()));
    p.push_back({"numero", db::Value((numero + "-" + tipo).substr(0, 30))});
    p.push_back({"n", nota});
    p.push_back({"l", l.chave});
    p.push_back({"emissao", emissao, true});
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
                  " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,"
                  " DATA_VENCIMENTO_ORIGINAL, VALOR, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TRIBUTACAO_ENTRADA)"
                  " VALUES (TALVO_FIN.SQ_TITULO_PAGAR.NEXTVAL, :e, :f, :s, :numero, 'M', :emissao, :v, :v, :valor,"
                  " :n, :l)",
                  p);
  }
  return db::Value();
}

}  // namespace

void RegisterImpostoTituloPagar() {
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return AtualizaImpostoTituloDataPgto(c, a); });
}

}  // namespace database::packages
