#include "render/view/PrintCopyControl.h"

#include "render/engine/JsString.h"
#include "render/engine/WebPage.h"
#include "render/view/PageDecoration.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace {

const QUrl kPrintTemplate(QStringLiteral("res://vesk/177"));
// Items are handed to the page in batches of about this many characters.
constexpr qsizetype kBatchSize = 256 * 1024;

// Starts an engine call with the function that takes its answer, and waits
// for the answer, at most timeoutMs when that is not negative. The answer may
// come after the wait has given up: it then lands in the shared state, not on
// this frame.
template <typename T, typename Start>
T AwaitAnswer(const Start& start, int timeoutMs = -1)
{
    struct Answer {
        bool answered = false;
        T value;
        QPointer<QEventLoop> loop;
    };
    const auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    answer->loop = &loop;
    start([answer](T value) {
        answer->value = std::move(value);
        answer->answered = true;
        if (answer->loop)
            answer->loop->quit();
    });
    if (!answer->answered) {
        if (timeoutMs >= 0)
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return answer->value;
}

} // namespace

CCPrintCopyControl::CCPrintCopyControl(QObject* parent)
    : QObject(parent)
    , m_page(new CCWebPage(this))
{
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loaded = ok;
        m_failed = !ok;
    });
    m_page->load(kPrintTemplate);
}

bool CCPrintCopyControl::WaitReady(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_loaded && !m_failed && clock.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return m_loaded;
}

QJsonValue CCPrintCopyControl::Run(const QString& code, int timeoutMs)
{
    return AwaitAnswer<QJsonValue>(
        [&](const auto& done) {
            m_page->runJavaScript(code, [done](const QVariant& value) { done(QJsonValue::fromVariant(value)); });
        },
        timeoutMs);
}

bool CCPrintCopyControl::Fill(const PrintRequest& request, QString& error)
{
    if (!WaitReady(30000)) {
        error = QStringLiteral("the print page could not be loaded");
        return false;
    }
    const int last = request.last < 0 ? request.count - 1 : std::min(request.last, request.count - 1);
    const int first = std::max(0, request.first);
    const QString setUp = QStringLiteral(
        "(function(){var m=document.getElementById('mainElement');m.innerHTML='';m.dir=%1;"
        "var s=document.getElementById('vesk-print-style');if(!s){s=document.createElement('style');"
        "s.id='vesk-print-style';document.head.appendChild(s);}s.textContent=%2;return true;})()")
        .arg(request.rightToLeft ? QStringLiteral("'rtl'") : QStringLiteral("'ltr'"), JsString(request.styleSheet));
    if (!Run(setUp).toBool()) {
        error = QStringLiteral("the print page does not answer");
        return false;
    }
    const auto append = [this](const QString& html) {
        return Run(QStringLiteral("document.getElementById('mainElement').insertAdjacentHTML('beforeend',%1),true")
                       .arg(JsString(html)))
            .toBool();
    };
    QString batch;
    bool carryOn = !request.progress || request.progress(first, first, last);
    for (int item = first; item <= last && carryOn; ++item) {
        batch += request.itemHtml(item);
        if (batch.size() >= kBatchSize) {
            if (!append(batch)) {
                error = QStringLiteral("the print page does not answer");
                return false;
            }
            batch.clear();
        }
        carryOn = !request.progress || request.progress(item, first, last);
    }
    if ((!batch.isEmpty() && !append(batch))
        || !Run(QStringLiteral("document.getElementById('mainElement').insertAdjacentHTML('afterbegin',%1),true")
                    .arg(JsString(request.headerHtml)))
                .toBool()) {
        error = QStringLiteral("the print page does not answer");
        return false;
    }
    // Fonts and images load after the text: print once they are there.
    QElapsedTimer clock;
    clock.start();
    while (!Run(QStringLiteral("document.fonts.status==='loaded'&&Array.from(document.images).every(function(i){return i.complete;})"))
                .toBool()
           && clock.elapsed() < 10000) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

QByteArray CCPrintCopyControl::PrintToPdf(const QPageLayout& layout, QString& error)
{
    // Items are kept whole on a sheet, but one taller than a sheet would
    // only be pushed to the next, leaving the sheet before it empty: such an
    // item may break. Inside it the engine would break between line boxes,
    // leaving the marks stacked above a sheet's first line at the foot of
    // the sheet before. So each paragraph of a tall item is split at its
    // line ends into blocks kept whole, each with room above it for the
    // marks: padding on top, taken back by as much negative margin, which
    // the engine drops at a sheet break. Measured at the sheet's width, in
    // CSS pixels.
    const QRectF sheet = ContentLayout(layout).paintRect(QPageLayout::Point);
    Run(QStringLiteral(R"((function(w,h){
var m=document.getElementById('mainElement');m.style.width=w+'px';
var tall=Array.from(document.querySelectorAll('#mainElement > div, .vesk-side-row')).filter(function(e){return e.offsetHeight>h;});
function isInline(e){var d=getComputedStyle(e).display;return d==='none'||d.indexOf('inline')===0;}
function lineStarts(b){
  var starts=[],top=null,bottom=null,r=document.createRange(),walk=document.createTreeWalker(b,NodeFilter.SHOW_TEXT),n;
  while((n=walk.nextNode())){
    for(var i=0;i<n.length;++i){
      if(/\s/.test(n.data[i]))continue;
      r.setStart(n,i);r.setEnd(n,i+1);
      var c=r.getBoundingClientRect();
      if(!c.height)continue;
      if(top!==null&&c.top>(top+bottom)/2){starts.push([n,i]);top=null;}
      if(top===null){top=c.top;bottom=c.bottom;}else{top=Math.min(top,c.top);bottom=Math.max(bottom,c.bottom);}
    }
  }
  return starts;
}
function split(b){
  var s=getComputedStyle(b),pad=s.paddingTop,margin=s.marginTop,justify=s.textAlign==='justify',starts=lineStarts(b),pieces=[b];
  for(var k=starts.length-1;k>=0;--k){
    var r=document.createRange();r.setStart(starts[k][0],starts[k][1]);r.setEnd(b,b.childNodes.length);
    var line=b.cloneNode(false);line.removeAttribute('id');line.appendChild(r.extractContents());
    line.style.textIndent='0';
    b.after(line);pieces.splice(1,0,line);
  }
  pieces.forEach(function(p,k){
    p.style.breakInside='avoid';
    p.style.paddingTop='calc('+pad+' + 1em)';
    p.style.marginTop='calc('+(k?'0px':margin)+' - 1em)';
    if(k<pieces.length-1){
      p.style.marginBottom='0';p.style.paddingBottom='0';
      if(justify)p.style.textAlignLast='justify';
    }
  });
}
tall.forEach(function(e){
  e.style.breakInside='auto';
  Array.from(e.querySelectorAll('*')).filter(function(b){
    return !isInline(b)&&getComputedStyle(b).display!=='table-cell'&&b.textContent.trim()&&Array.from(b.children).every(isInline);
  }).forEach(split);
});
m.style.width='';return true;})(%1,%2))")
            .arg(sheet.width() * 96 / 72)
            .arg(sheet.height() * 96 / 72));
    const QByteArray pdf = AwaitAnswer<QByteArray>(
        [&](const auto& done) { m_page->printToPdf([done](const QByteArray& pages) { done(pages); }, ContentLayout(layout)); });
    if (pdf.isEmpty()) {
        error = QStringLiteral("the engine produced no pages");
        return {};
    }
    return DecoratePdf(pdf, layout, error);
}

QByteArray CCPrintCopyControl::MakePdf(const PrintRequest& request, const QPageLayout& layout, QString& error)
{
    const QByteArray pdf = Fill(request, error) ? PrintToPdf(layout, error) : QByteArray();
    // A whole book printed stays out of memory until the next job.
    Run(QStringLiteral("document.getElementById('mainElement').innerHTML='',true"));
    return pdf;
}
